/*
 * Checks that a rectangle is moved into an 800 by 600 area and made smaller only where it is too
 * large.
 */
#include "mfc/RectInsideArea.h"

#include <climits>
#include <gtest/gtest.h>

TEST(RectInsideArea, KeepsTheSizeWhereItFitsAndShrinksOnlyWhereItDoesNot)
{
    // {900, 700, 1200, 1000} keeps its size of 300 and ends at (800,600). From INT_MIN to INT_MAX
    // the width does not fit an int. A rectangle with right below left becomes empty at its top
    // left corner.
    const struct {
        RECT rect;
        RECT expected;
    } cases[] = {
        {{10, 20, 310, 220}, {10, 20, 310, 220}},
        {{-20, -10, 380, 290}, {0, 0, 400, 300}},
        {{900, 700, 1200, 1000}, {500, 300, 800, 600}},
        {{100, 50, 16100, 16050}, {0, 0, 800, 600}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 800, 600}},
        {{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, {790, 590, 800, 600}},
        {{300, 200, 100, 50}, {300, 200, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
                     std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom));
        const RECT fitted = FitRectInsideArea(c.rect, 800, 600);
        EXPECT_EQ(fitted.left, c.expected.left);
        EXPECT_EQ(fitted.top, c.expected.top);
        EXPECT_EQ(fitted.right, c.expected.right);
        EXPECT_EQ(fitted.bottom, c.expected.bottom);
    }
}
