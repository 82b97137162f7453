/*
 * Checks the power enclosed in cones of growing half-angle about an axis, as Dravenor_ComputePower
 * writes it, against plain sums over the grid. Most tests build a grid, run it through the
 * ComputePower wrapper and compare entries with ReferenceCones or Total, which share Weight as
 * their quadrature rule. Entry j stands for the cone of j * 0.1 degrees. The refusal tests call
 * the library directly, because they need null arrays or a result buffer of their own.
 */
#include "BeamGrid.h"

#include "farfield/Dravenor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

using namespace farfield_test;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kConeStep = 0.1 * kPi / 180;

struct Power {
    unsigned short count = 0;
    // Entries 0 to 1800 cover 0 to 180 degrees. The fill of -1 cannot be a power, so an entry the
    // call left unwritten stands out from a true zero.
    std::vector<float> out = std::vector<float>(1801, -1.0f);
};

template <typename T>
Power ComputePower(const BeamGrid& grid, const std::vector<T>& data, double axisTheta,
                   double axisPhi, short offset)
{
    Power p;
    Dravenor_ComputePower(grid.nPhi, grid.nTheta, grid.theta.data(), data.data(),
                          static_cast<float>(axisTheta), static_cast<float>(axisPhi), offset,
                          &p.count, p.out.data());
    return p;
}

// Solid-angle weight of a grid point: trapezoid in theta and in azimuth over the closed turn.
double Weight(const BeamGrid& grid, unsigned j, unsigned i)
{
    // The end samples have one neighbour and get half of that single interval: for theta 0, 0.01,
    // 0.02, 0.03 the widths are 0.005, 0.01, 0.01, 0.005.
    const unsigned last = grid.nTheta - 1;
    const double width = std::fabs(static_cast<double>(grid.theta[std::min(i + 1, last)]) -
                                   grid.theta[i > 0 ? i - 1 : 0]) / 2;
    // The last row lies on the same azimuth as the first, so nPhi rows make nPhi - 1 steps, and
    // those two rows take half a step each. nPhi must be at least 2.
    const double step = 2 * kPi / (grid.nPhi - 1);
    const double h = j == 0 || j + 1 == grid.nPhi ? step / 2 : step;
    return width * h * std::fabs(std::sin(static_cast<double>(grid.theta[i])));
}

// Every cone integrated on its own: the power of all points within j * 0.1 degrees of the axis.
std::vector<double> ReferenceCones(const BeamGrid& grid, const Vec3& axis, short offset,
                                   const std::vector<int>& cones)
{
    std::vector<double> angle, contribution;
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            angle.push_back(AngleBetween(grid.PointDirection(j, i), axis));
            const double excess = std::max(0.0, static_cast<double>(grid.data[j * grid.nTheta + i]) - offset);
            contribution.push_back(Weight(grid, j, i) * excess);
        }
    }
    std::vector<double> power;
    for (int j : cones) {
        double sum = 0;
        for (std::size_t k = 0; k < angle.size(); ++k) {
            if (angle[k] <= j * kConeStep) {
                sum += contribution[k];
            }
        }
        power.push_back(sum);
    }
    return power;
}

// The same sum with no angle test, so it can vouch for the widest reference cone.
double Total(const BeamGrid& grid, short offset)
{
    double sum = 0;
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            sum += Weight(grid, j, i) * std::max(0.0, static_cast<double>(grid.At(j, i)) - offset);
        }
    }
    return sum;
}

struct AxisCase {
    const char* name;
    double theta;
    double phi;
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const AxisCase& c)
{
    return out << c.name;
}

class EncircledPower : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EncircledPower, MatchesEveryConeIntegratedDirectly)
{
    const AxisCase& c = GetParam();
    const EllipticalBeam beam = MakeEllipticalBeam(c.theta, c.phi, 0.4, 0.25, 0.15);
    // The pedestal of 3 stays below the offset of 5, so a sample counts only where the beam itself
    // exceeds 2.
    BeamGrid grid = MakeGrid(101, SystemThetaTable(), [&](const Vec3& p) { return beam(p) + 3; });
    const short offset = 5;
    const Power p = ComputePower(grid, grid.data, c.theta, c.phi, offset);

    const Vec3 axis = Direction(c.theta, c.phi);
    double farthest = 0;
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            farthest = std::max(farthest, AngleBetween(grid.PointDirection(j, i), axis));
        }
    }
    // The slack keeps a farthest angle that is a whole number of steps but for rounding from
    // gaining a cone: 900.0000001 gives 900, not 901.
    const int d = static_cast<int>(std::ceil(farthest / kConeStep - 1e-6));
    // Cone 0 takes an entry too, hence d + 1. The check is fatal because count bounds the indices
    // used below.
    ASSERT_NEAR(d + 1, p.count, 1);

    // About the pole every half degree falls exactly on a polar column, where rounding alone
    // decides a whole column's cone; those boundaries are left out.
    std::vector<int> cones;
    for (int j = 1; j < p.count; j += 7) {
        if (j % 5 != 0) {
            cones.push_back(j);
        }
    }
    // Added without the multiple-of-five test, because reference.back() serves as the total.
    cones.push_back(p.count - 1);
    const std::vector<double> reference = ReferenceCones(grid, axis, offset, cones);
    const double total = reference.back();
    EXPECT_NEAR(Total(grid, offset), total, 1e-9 * total);
    for (std::size_t k = 0; k < cones.size(); ++k) {
        // The tolerance is a share of the total, not of the cone, so narrow cones with little
        // power are not held to a tiny error.
        EXPECT_NEAR(reference[k], p.out[cones[k]], 2e-4 * total) << "cone " << cones[k];
    }
    EXPECT_EQ(0.0f, p.out[0]);
    EXPECT_TRUE(std::is_sorted(p.out.begin(), p.out.begin() + p.count));
}

INSTANTIATE_TEST_SUITE_P(Axes, EncircledPower,
                         ::testing::Values(AxisCase{"AboutThePole", 0.0, 0.0},
                                           AxisCase{"AboutATiltedAxis", 0.3, 2.0}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST(EncircledPowerAtPole, ConeCountFollowsTheLargestPolarAngle)
{
    const BeamGrid grid = MakeGrid(21, SystemThetaTable(), [](const Vec3&) { return 1.0; });
    const Power p = ComputePower(grid, grid.data, 0.0, 0.0, 0);
    // 902 entries are cones 0 to 901, so the last half-angle is 90.1 degrees.
    EXPECT_EQ(902, p.count);
    EXPECT_NEAR(Total(grid, 0), p.out[901], 1e-5 * p.out[901]);
}

TEST(EncircledPowerAtPole, SingleSampleNearTheAxisFillsEveryCone)
{
    // The second angle, 0.05 degrees, lies between cone 0 and cone 1, so the one raised sample
    // must appear in full from entry 1 on.
    const std::vector<float> theta{0.0f, static_cast<float>(0.05 * kPi / 180), 0.02f, 0.5f};
    BeamGrid grid = MakeGrid(9, theta, [](const Vec3&) { return 0.0; });
    grid.At(3, 1) = 40.0f;
    const Power p = ComputePower(grid, grid.data, 0.0, 0.0, 10);
    const double contribution = Weight(grid, 3, 1) * 30.0;
    EXPECT_EQ(0.0f, p.out[0]);
    for (int j = 1; j < p.count; ++j) {
        ASSERT_NEAR(contribution, p.out[j], 1e-6 * contribution) << j;
    }
}

TEST(EncircledPowerAtPole, EndRowsShareOneAzimuthWeight)
{
    const BeamGrid grid = MakeGrid(11, SystemThetaTable(181), [](const Vec3& p) { return 100 * p.z; });
    const Power p = ComputePower(grid, grid.data, 0.0, 0.0, 0);
    double fullRows = 0;
    for (unsigned j = 0; j + 1 < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            // Row 1 has the full azimuth step. Summing rows 0 to 9 with its weight equals the
            // trapezoid over 11 rows, since rows 0 and 10 hold equal samples at half weight.
            fullRows += Weight(grid, 1, i) * grid.At(j, i);
        }
    }
    EXPECT_NEAR(fullRows, p.out[p.count - 1], 1e-5 * fullRows);
}

TEST(EncircledPowerAtPole, PointOppositeTheAxisCountsInTheLastCone)
{
    std::vector<float> theta = SystemThetaTable(3241);
    const BeamGrid grid = MakeGrid(5, theta, [](const Vec3&) { return 2.0; });
    const Power p = ComputePower(grid, grid.data, 0.0, 0.0, 0);
    // Entry 1800 is the 180 degree cone and the last slot, so a point opposite the axis has to
    // land in it and not one further on.
    EXPECT_EQ(1801, p.count);
    EXPECT_NEAR(Total(grid, 0), p.out[1800], 1e-5 * p.out[1800]);
}

TEST(EncircledPowerOffset, SamplesBelowTheOffsetAddNothing)
{
    const std::vector<float> theta{0.0f, 0.01f, 0.02f, 0.03f};
    struct Case {
        const char* name;
        short sample;
        short offset;
        double excess;
    };
    // In the last two cases the difference is -40000 or 40000, outside the range of short, so a
    // subtraction kept in 16 bits would wrap.
    const Case cases[] = {
        {"above", 50, 10, 40},
        {"equal", 10, 10, 0},
        {"below", -20, 10, 0},
        {"far below, beyond 16 bits", -30000, 10000, 0},
        {"far above, beyond 16 bits", 30000, -10000, 40000},
    };
    for (const Case& c : cases) {
        BeamGrid grid = MakeGrid(3, theta, [&](const Vec3&) { return c.offset; });
        // All samples sit at the offset and give no excess, apart from index 1: row 0, second
        // angle. Index 0 would not do, as its weight at the pole is zero.
        std::vector<short> samples(grid.data.size(), c.offset);
        samples[1] = c.sample;
        grid.data[1] = c.sample;
        const double expected = Weight(grid, 0, 1) * c.excess;
        const Power fromShort = ComputePower(grid, samples, 0.0, 0.0, c.offset);
        const Power fromFloat = ComputePower(grid, grid.data, 0.0, 0.0, c.offset);
        EXPECT_NEAR(expected, fromShort.out[fromShort.count - 1], 1e-6 * (expected + 1)) << c.name;
        EXPECT_NEAR(expected, fromFloat.out[fromFloat.count - 1], 1e-6 * (expected + 1)) << c.name;
    }
}

TEST(EncircledPowerRefusal, UnusableGridsGiveTheEmptyResult)
{
    const std::vector<float> theta{0.0f, 0.1f};
    const std::vector<float> data(4, 1.0f);
    struct Case {
        unsigned short nPhi, nTheta;
        const float* theta;
        const float* data;
    };
    const Case cases[] = {{1, 2, theta.data(), data.data()},
                          {2, 1, theta.data(), data.data()},
                          {2, 2, nullptr, data.data()},
                          {2, 2, theta.data(), nullptr}};
    for (const Case& c : cases) {
        unsigned short count = 77;
        std::vector<float> out(1801, -1.0f);
        Dravenor_ComputePower(c.nPhi, c.nTheta, c.theta, c.data, 0.f, 0.f, 0, &count, out.data());
        // A refused grid still yields one entry of zero power, and the entry after it stays
        // untouched.
        EXPECT_EQ(1, count);
        EXPECT_EQ(0.0f, out[0]);
        EXPECT_EQ(-1.0f, out[1]);
    }
    // Without a result buffer even count is left alone, so the 77 survives.
    unsigned short count = 77;
    Dravenor_ComputePower(2, 2, theta.data(), data.data(), 0.f, 0.f, 0, &count, nullptr);
    EXPECT_EQ(77, count);
}

TEST(EncircledPowerRefusal, AxisThatIsNotANumberWritesNoMoreThanTheResultHolds)
{
    const BeamGrid grid = MakeGrid(21, SystemThetaTable(), [](const Vec3&) { return 1.0; });
    // One entry more than the result holds, so that a write to index 1801 would show.
    std::vector<float> out(1802, -1.0f);
    unsigned short count = 0;
    Dravenor_ComputePower(grid.nPhi, grid.nTheta, grid.theta.data(), grid.data.data(), NAN, 0.5f, 0,
                          &count, out.data());
    EXPECT_LE(count, 1801);
    EXPECT_EQ(-1.0f, out[1801]);
}

} // namespace
