#include "farfield/SampleGrid.h"

#include <gtest/gtest.h>

#include <vector>

using dravenor::Interpolate;
using dravenor::SampleGrid;

namespace {

constexpr float kTwoPi = 6.2831855f;

// Three rows (0, pi, 2pi) by four columns; the value is 10 * row + column.
struct SmallGrid {
    std::vector<float> theta{0.0f, 0.1f, 0.2f, 0.4f};
    std::vector<float> data{0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23};
};

TEST(SampleGrid, IsBilinearBetweenTheNodes)
{
    const SmallGrid g;
    struct Case {
        float theta, phi, expected;
    };
    const Case cases[] = {
        {0.1f, 0.0f, 1.0f},                 // a node
        {0.3f, 0.0f, 2.5f},                 // halfway in theta
        {0.1f, kTwoPi / 4, 6.0f},           // halfway in phi
        {0.3f, 3 * kTwoPi / 4, 17.5f},      // halfway in both
        {0.4f, kTwoPi, 23.0f},              // the last node, on the last row
        {0.0f, 0.0f, 0.0f},                 // the pole
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, SampleGrid(c.theta, c.phi, g.data.data(), g.theta.data(), 4, 3), 1e-5)
            << c.theta << ", " << c.phi;
    }
}

TEST(SampleGrid, BeyondTheCapOrNotANumberIsZero)
{
    const SmallGrid g;
    EXPECT_EQ(0.0f, SampleGrid(0.40001f, 1.0f, g.data.data(), g.theta.data(), 4, 3));
    EXPECT_EQ(0.0f, SampleGrid(NAN, 1.0f, g.data.data(), g.theta.data(), 4, 3));
    EXPECT_EQ(0.0f, SampleGrid(0.1f, NAN, g.data.data(), g.theta.data(), 4, 3));
}

TEST(Interpolate, StraightLineAndCoincidentAbscissae)
{
    EXPECT_EQ(5.0f, Interpolate(1.5f, 1.0f, 2.0f, 4.0f, 6.0f));
    EXPECT_EQ(4.0f, Interpolate(1.0f, 1.0f, 1.0f, 4.0f, 6.0f));
}

} // namespace
