/*
 * Checks how an axis gets its marks: DisplayRange turns raw limits into a usable range,
 * ChooseAxisTicks picks a round step for it, and Label prints a value with that step's decimals.
 * ChooseAxisTicks is also called directly with unusable ranges, where it must return with few
 * marks or none.
 */
#include "chart2d/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TicksCase {
    double min;
    double max;
    int maxTicks;
    double step;
    double first;
    double last;
    std::size_t count;
    const char* firstLabel;
};

} // namespace

TEST(AxisTicks, StepsOfOneTwoOrFiveFitTheRange)
{
    // maxTicks bounds the number of steps across the span, not the marks: 0 to 1 allows ten steps
    // of 0.1 and so gives 11 marks. For 0 to 1.3 with a limit of 6, a step of 0.2 would need 6.5
    // steps, so 0.5 is taken.
    const TicksCase cases[] = {
        {0.0, 1.0, 10, 0.1, 0.0, 1.0, 11, "0.0"},         // default Y axis
        {1.0, 10.0, 10, 1.0, 1.0, 10.0, 10, "1"},         // default X axis in points
        {1.0, 10.0, 5, 2.0, 2.0, 10.0, 5, "2"},
        {9.9, 10.5, 10, 0.1, 9.9, 10.5, 7, "9.9"},        // after an automatic Y rescale
        {0.0, 1.3, 6, 0.5, 0.0, 1.0, 3, "0.0"},           // seconds at 10 samples per second
        {0.0, 30000.0, 8, 5000.0, 0.0, 30000.0, 7, "0"},  // the largest X maximum
        {-90.0, 90.0, 10, 20.0, -80.0, 80.0, 9, "-80"},   // angles
        {0.0, 0.001, 4, 0.0005, 0.0, 0.001, 3, "0.0000"},
        {-1.0, 1.0, 10, 0.2, -1.0, 1.0, 11, "-1.0"},
    };
    for (const TicksCase& c : cases) {
        const AxisTicks ticks = ChooseAxisTicks(DisplayRange(c.min, c.max), c.maxTicks);
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " in " << c.maxTicks);
        // An empty list must stop here, as front and back below need an element.
        ASSERT_EQ(ticks.values.size(), c.count);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        EXPECT_NEAR(ticks.values.front(), c.first, 1e-9);
        EXPECT_NEAR(ticks.values.back(), c.last, 1e-9);
        EXPECT_EQ(ticks.Label(ticks.values.front()), c.firstLabel);
    }
}

TEST(AxisTicks, ZeroReadsAsZeroAndLabelsCarryTheStepsDecimals)
{
    const AxisTicks ticks = ChooseAxisTicks(DisplayRange(-0.3, 0.3), 6);
    EXPECT_EQ(ticks.decimals, 1);
    // Plain rounding to one decimal would print this as -0.0.
    EXPECT_EQ(ticks.Label(-1e-17), "0.0");
    EXPECT_EQ(ticks.Label(0.2), "0.2");
}

TEST(AxisTicks, DegenerateLimitsStillGiveAnAxis)
{
    const AxisRange equal = DisplayRange(0.5, 0.5);
    // Equal limits are widened by one on each side.
    EXPECT_EQ(equal.min, -0.5);
    EXPECT_EQ(equal.max, 1.5);
    const AxisRange reversed = DisplayRange(10.0, 1.0);
    EXPECT_EQ(reversed.min, 1.0);
    EXPECT_EQ(reversed.max, 10.0);
    const AxisRange undefined = DisplayRange(std::numeric_limits<double>::quiet_NaN(), 1.0);
    EXPECT_EQ(undefined.min, 0.0);
    EXPECT_EQ(undefined.max, 1.0);

    EXPECT_TRUE(ChooseAxisTicks({1.0, 1.0}, 10).values.empty());
    EXPECT_TRUE(ChooseAxisTicks({0.0, 1.0}, 0).values.size() <= 2);
    // limits beyond the precision of their step end without hanging
    EXPECT_LE(ChooseAxisTicks({1e17, 1e17 + 64.0}, 8).values.size(), 18u);
    EXPECT_TRUE(ChooseAxisTicks({-1e308, 1e308}, 10).values.empty()); // the span overflows
}
