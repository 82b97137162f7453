// Text in the windows is large enough to read.
#include "acceptance/ProgramSession.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The longest vertical run of dark pixels in the region: the stem of a capital in a row of text.
int TallestDarkStroke(const QImage& image, const QRect& region)
{
    int tallest = 0;
    const QRect inside = region.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int run = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            run = qGray(image.pixel(x, y)) < 96 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

TEST(ReadableText, BeamStatisticsHeadingsHaveCapitalsAtLeastNinePixelsTall)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F7");
    ASSERT_EQ(session.Windows().size(), 2u);
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());
    // "Parameter" heads the first column at the list's top left; its P is the tallest stroke.
    EXPECT_GE(TallestDarkStroke(view, QRect(0, 0, 60, 40)), 9);
}

} // namespace
