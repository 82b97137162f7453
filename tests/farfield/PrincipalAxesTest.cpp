/*
 * Samples elliptical beams with known transverse axes on a theta-phi grid and checks that the
 * library finds those axes again. The centroid is computed first and passed to the axis search as
 * the beam direction, so each check covers both calls. The parametrised beams run once as float
 * and once as short samples. Grids that must be refused are recognised by prefilled outputs that
 * stay as they were.
 */
#include "BeamGrid.h"

#include "farfield/Dravenor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace farfield_test;

namespace {

constexpr double kPi = 3.141592653589793;

struct Axes {
    Vec3 major;
    Vec3 minor;
};

// EXPECT_EQ is used because gtest's fatal assertions need a function that returns void. If the
// centroid fails, the failure is recorded and the axis search still runs.
template <typename T>
Axes FindAxes(const BeamGrid& grid, const std::vector<T>& data)
{
    float c[3] = {};
    EXPECT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  data.data(), c));
    float major[3] = {}, minor[3] = {};
    Dravenor_FindTwoAxis(grid.nTheta, grid.nPhi, grid.theta.data(), data.data(), c[0], c[1], c[2],
                         major, minor);
    return {{major[0], major[1], major[2]}, {minor[0], minor[1], minor[2]}};
}

// The two results are the beam's transverse axes, up to sign and order, and of unit length.
void ExpectTransverseAxes(const EllipticalBeam& beam, const Axes& found, double tolerance)
{
    EXPECT_NEAR(1.0, Dot(found.major, found.major), 1e-6);
    EXPECT_NEAR(1.0, Dot(found.minor, found.minor), 1e-6);
    // The axes may come back swapped. If major lies along -e2, its dot products are about 0 with
    // e1 and 1 in size with e2, so it is held to e2 and minor to e1. Two results along the same
    // axis therefore fail.
    const bool inOrder = std::fabs(Dot(found.major, beam.e1)) > std::fabs(Dot(found.major, beam.e2));
    const Vec3& first = inOrder ? beam.e1 : beam.e2;
    const Vec3& second = inOrder ? beam.e2 : beam.e1;
    EXPECT_NEAR(1.0, std::fabs(Dot(found.major, first)), tolerance);
    EXPECT_NEAR(1.0, std::fabs(Dot(found.minor, second)), tolerance);
}

struct BeamCase {
    const char* name;
    double tilt;
    double azimuth;
    double orientation;
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const BeamCase& c)
{
    return out << c.name;
}

class PrincipalAxes : public ::testing::TestWithParam<BeamCase> {};

TEST_P(PrincipalAxes, AreTheTransverseAxesOfAnEllipticalBeam)
{
    const BeamCase& c = GetParam();
    const EllipticalBeam beam = MakeEllipticalBeam(c.tilt, c.azimuth, c.orientation, 0.15, 0.08);
    const BeamGrid grid = MakeGrid(201, SystemThetaTable(), beam);
    ExpectTransverseAxes(beam, FindAxes(grid, grid.data), 1e-4);

    // A common factor leaves the axes alone, but without it samples below 0.5 would round to zero.
    // With 100 that happens below 0.005, and values up to about 327 still fit a short.
    std::vector<short> samples;
    for (float v : grid.data) {
        samples.push_back(static_cast<short>(std::lround(v * 100)));
    }
    ExpectTransverseAxes(beam, FindAxes(grid, samples), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, PrincipalAxes,
    ::testing::Values(BeamCase{"OnPoleAlongX", 0.0, 0.0, 0.0},
                      BeamCase{"OnPoleTurned", 0.0, 0.0, 0.6},
                      BeamCase{"Tilted", 0.35, 2.2, 0.3},
                      BeamCase{"TiltedBeyondHalfTowardsMinusX", 0.9, kPi, 0.2},
                      BeamCase{"TiltedBeyondHalfTowardsMinusY", 0.85, 1.5 * kPi, 1.1}),
    [](const ::testing::TestParamInfo<BeamCase>& info) { return info.param.name; });

TEST(PrincipalAxesOnPole, AreTheCoordinateAxesForABeamWiderAlongX)
{
    const EllipticalBeam beam = MakeEllipticalBeam(0.0, 0.0, 0.0, 0.2, 0.1);
    const BeamGrid grid = MakeGrid(101, SystemThetaTable(), beam);
    const Axes axes = FindAxes(grid, grid.data);
    // The sums accept either order and sign: major (-1, 0, 0) with minor (0, 1, 0) gives 1 + 0 in
    // x, 0 + 1 in y and 0 in z.
    EXPECT_NEAR(1.0, std::fabs(axes.major.x) + std::fabs(axes.minor.x), 1e-5);
    EXPECT_NEAR(1.0, std::fabs(axes.major.y) + std::fabs(axes.minor.y), 1e-5);
    EXPECT_NEAR(0.0, std::fabs(axes.major.z) + std::fabs(axes.minor.z), 1e-5);
}

TEST(PrincipalAxesRefusal, LeavesOutputsUntouchedForUnusableGrids)
{
    const std::vector<float> theta{0.0f, 0.1f, 0.2f};
    const std::vector<float> data(9, 1.0f);
    struct Case {
        unsigned short nTheta, nPhi;
        const float* theta;
        const float* data;
    };
    const Case cases[] = {{1, 3, theta.data(), data.data()},
                          {3, 1, theta.data(), data.data()},
                          {3, 3, nullptr, data.data()},
                          {3, 3, theta.data(), nullptr}};
    for (const Case& c : cases) {
        // A component of a unit vector cannot be 7, so any write shows.
        float major[3] = {7, 7, 7}, minor[3] = {7, 7, 7};
        Dravenor_FindTwoAxis(c.nTheta, c.nPhi, c.theta, c.data, 0, 0, 1, major, minor);
        EXPECT_EQ(7.0f, major[0]);
        EXPECT_EQ(7.0f, minor[2]);
    }
    // With one output null, the other must not be written either.
    float major[3] = {7, 7, 7};
    Dravenor_FindTwoAxis(3, 3, theta.data(), data.data(), 0, 0, 1, major, nullptr);
    EXPECT_EQ(7.0f, major[1]);
}

} // namespace
