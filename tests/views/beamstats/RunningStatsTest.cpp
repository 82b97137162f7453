/*
 * Compares statistics kept over a sliding window with a plain recalculation from the stored
 * values. Values are added one at a time and the two are compared after each, so an error when the
 * window fills or drops a value shows at that step. Further tests fix a hand-worked window, zero
 * capacity, reset and rounding with large numbers.
 */
#include "views/beamstats/RunningStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

struct WindowOracle {
    double mean;
    double min;
    double max;
    double stdDev;
};

// Two passes over the last `capacity` values.
WindowOracle TwoPass(const std::vector<double>& values, std::size_t capacity)
{
    const std::size_t count = std::min(values.size(), capacity);
    const std::vector<double> window(values.end() - static_cast<long>(count), values.end());
    const double mean = std::accumulate(window.begin(), window.end(), 0.0) / count;
    // The sample deviation divides by count - 1, so a single value would divide by zero and is
    // given 0 instead.
    double squares = 0.0;
    for (double v : window) {
        squares += (v - mean) * (v - mean);
    }
    return {mean, *std::min_element(window.begin(), window.end()), *std::max_element(window.begin(), window.end()),
            count > 1 ? std::sqrt(squares / (count - 1)) : 0.0};
}

struct WindowCase {
    WORD capacity;
    std::vector<double> values;
};

TEST(RunningStats, AgreesWithTwoPassOracleAfterEveryValue)
{
    // The cases cover windows that never fill, hold one value, or drop their current minimum and
    // maximum, and a long run of zeros that wraps the buffer.
    const std::vector<WindowCase> cases = {
        {3, {1, 2, 3, 4}},
        {3, {5, 5}},
        {1, {7, -2, 3.5}},
        {10, {4.25}},
        {5, {0.5, 9, -3, 2, 2, 8, 1, -7, 6, 6, 6, 0.25}},
        {100, std::vector<double>(250, 0.0)},
    };
    for (const WindowCase& c : cases) {
        CRunningStats stats(c.capacity);
        std::vector<double> seen;
        for (double v : c.values) {
            ASSERT_TRUE(stats.Add(v));
            seen.push_back(v);
            const WindowOracle expected = TwoPass(seen, c.capacity);
            SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " after " << seen.size());
            EXPECT_NEAR(stats.Mean(), expected.mean, 1e-9);
            // Minimum and maximum are copies of added values and must match exactly; mean and
            // deviation gather rounding and get a tolerance.
            EXPECT_EQ(stats.m_min, expected.min);
            EXPECT_EQ(stats.m_max, expected.max);
            EXPECT_NEAR(stats.StdDev(), expected.stdDev, 1e-9);
        }
    }
}

TEST(RunningStats, WindowOfThreeAfterFourValuesAsSpecified)
{
    CRunningStats stats(3);
    // The 1 drops out, leaving 2, 3 and 4: the mean is 3 and the squares sum to 2, so the
    // deviation is sqrt(2 / 2) = 1.
    for (double v : {1.0, 2.0, 3.0, 4.0}) {
        stats.Add(v);
    }
    EXPECT_DOUBLE_EQ(stats.Mean(), 3.0);
    EXPECT_DOUBLE_EQ(stats.StdDev(), 1.0);
    EXPECT_EQ(stats.m_min, 2.0);
    EXPECT_EQ(stats.m_max, 4.0);
}

TEST(RunningStats, CapacityZeroTakesNothing)
{
    CRunningStats stats(0);
    EXPECT_FALSE(stats.Add(3.0));
    EXPECT_EQ(stats.Mean(), 0.0);
    EXPECT_EQ(stats.StdDev(), 0.0);
}

TEST(RunningStats, ResetStartsAnEmptyWindowAlthoughOldValuesRemainInTheBuffer)
{
    CRunningStats stats(4);
    for (double v : {10.0, -10.0, 3.0}) {
        stats.Add(v);
    }
    stats.Reset();
    EXPECT_EQ(stats.Mean(), 0.0);
    stats.Add(5.0);
    // If the earlier values still counted, the minimum would be -10 and the maximum 10.
    EXPECT_EQ(stats.m_min, 5.0);
    EXPECT_EQ(stats.m_max, 5.0);
    EXPECT_EQ(stats.Mean(), 5.0);
    EXPECT_EQ(stats.StdDev(), 0.0);
}

TEST(RunningStats, LargeConstantValuesGiveZeroDeviationNeverNan)
{
    CRunningStats stats(7);
    for (int i = 0; i < 30; ++i) {
        stats.Add(1e9 + 0.1);
    }
    // Rounding in running sums can push a variance slightly below zero, whose square root is NaN.
    // A NaN fails this comparison, so the line checks for both.
    EXPECT_GE(stats.StdDev(), 0.0);
    EXPECT_LT(stats.StdDev(), 1e-2);
}

} // namespace
