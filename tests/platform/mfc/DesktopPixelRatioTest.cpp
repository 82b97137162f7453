/*
 * Checks how a desktop's scale settings and screen dpi become one whole pixel ratio, with one
 * table row for each desktop.
 */
#include "mfc/DesktopPixelRatio.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The dpi counts in multiples of 96 and QT_SCALE_FACTOR multiplies it: 1.5 at 192 dpi is 1.5 * 2 =
// 3. Screen factors take the place of the dpi: 1.25 at 192 dpi gives 1. A low result is raised to
// 1, as at 40 dpi.
struct Desktop {
    // Text that is no number leaves the dpi to decide: "x" at 144 dpi gives 2.
    const char* scaleFactor;
    const char* screenScaleFactors;
    double screenDpi;
    int whole;
};

// Found by GoogleTest through the namespace of Desktop, so that a failing row prints its settings
// rather than its bytes.
std::ostream& operator<<(std::ostream& out, const Desktop& desktop)
{
    return out << "QT_SCALE_FACTOR=" << desktop.scaleFactor << " QT_SCREEN_SCALE_FACTORS=" << desktop.screenScaleFactors
               << " dpi " << desktop.screenDpi;
}

class DesktopRatio : public ::testing::TestWithParam<Desktop> {};

TEST_P(DesktopRatio, IsTheAskedOneToTheNearestWholeNumber)
{
    const Desktop& desktop = GetParam();
    EXPECT_EQ(DesktopPixelRatio({desktop.scaleFactor, desktop.screenScaleFactors, desktop.screenDpi}).Whole(),
              desktop.whole);
}

// The X server keeps a screen's size in whole millimetres: 1920 pixels at 144 dpi report 143.9.
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopRatio,
                         ::testing::Values(Desktop{"", "", 96.0, 1}, Desktop{"", "", 99.99, 1},
                                           Desktop{"", "", 120.08, 1}, Desktop{"", "", 143.91, 2},
                                           Desktop{"", "", 168.04, 2}, Desktop{"", "", 191.8, 2},
                                           Desktop{"", "", 288.0, 3}, Desktop{"1.25", "", 99.99, 1},
                                           Desktop{"1.5", "", 99.99, 2}, Desktop{"1.75", "", 99.99, 2},
                                           Desktop{"2", "", 99.99, 2}, Desktop{"3", "", 96.0, 3},
                                           Desktop{"", "1.5", 99.99, 2}, Desktop{"", "DP-1=1.5;HDMI-1=1", 192.0, 2},
                                           Desktop{"", "1.25", 192.0, 1}, Desktop{"1.5", "", 192.0, 3},
                                           Desktop{"0.5", "", 96.0, 1}, Desktop{"x", "", 144.0, 2},
                                           Desktop{"-2", "junk", 96.0, 1}, Desktop{"", "", 40.0, 1}));

} // namespace
