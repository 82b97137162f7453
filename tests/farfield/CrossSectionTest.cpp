/*
 * Cuts synthetic far-field grids with a plane through two axes and checks the section that
 * Dravenor_ComputeIntersectionData returns. MakeGrid samples a closed-form intensity, Cut hands
 * grid and axes to the library and gathers its outputs in a Section, and the tests compare each
 * sampled value with the same formula taken at the reported angle. Rotationally symmetric beams
 * check the size of the angles, and a tilted linear field checks their sign and the plane azimuth.
 * The refusal tests rely on the -99 that the angle, value and azimuth outputs hold before the
 * call.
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
// Two half-lines of the default 1621-column polar table sharing the pole: 2 * 1621 - 1 = 3241.
constexpr int kSamples = 3241;

template <typename T>
struct Section {
    int result = -1;
    unsigned short count = 0;
    // Room for two points per sample, 6482 in all, filled with -99 so that a write by a refused
    // call shows. A caller that raises nSamples above kSamples has to bring larger arrays.
    std::vector<float> angles = std::vector<float>(2 * kSamples, -99.0f);
    std::vector<T> values = std::vector<T>(2 * kSamples, T(-99));
    float planeAzimuth = -99.0f;
};

// The samples are passed apart from the grid, so short data can be cut on the geometry of a float
// grid; T picks the library overload. The axes are narrowed to float but not normalised, and the
// call takes nTheta before nPhi.
template <typename T>
Section<T> Cut(const BeamGrid& grid, const std::vector<T>& data, const Vec3& a1, const Vec3& a2,
               int nSamples = kSamples)
{
    const float axis1[3] = {static_cast<float>(a1.x), static_cast<float>(a1.y), static_cast<float>(a1.z)};
    const float axis2[3] = {static_cast<float>(a2.x), static_cast<float>(a2.y), static_cast<float>(a2.z)};
    Section<T> s;
    s.result = Dravenor_ComputeIntersectionData(axis1, axis2, grid.theta.data(), data.data(),
                                                grid.nTheta, grid.nPhi, nSamples, &s.count,
                                                s.angles.data(), s.values.data(), &s.planeAzimuth);
    return s;
}

// A Gaussian of peak 200 and 1/e^2 half-width 0.12 rad: Profile(0.12) = 200 * exp(-2), about 27.1.
// It is even in the angle, so tests built on it do not see the sign of the section's angles.
double Profile(double angle)
{
    return 200.0 * std::exp(-2.0 * angle * angle / (0.12 * 0.12));
}

struct CutCase {
    const char* name;
    double tilt;
    double azimuth;
    double planeTurn;  // turn of the second axis about the beam axis
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const CutCase& c)
{
    return out << c.name;
}

// The unit vector perpendicular to the case's beam axis, turned by planeTurn from its meridian.
Vec3 SecondAxis(const CutCase& c)
{
    const Vec3 axis = Direction(c.tilt, c.azimuth);
    // A quarter turn further along the same meridian is perpendicular to the axis. For tilt 0 this
    // is the horizontal direction at the case's azimuth, which is how the OnPole cases select
    // their plane although their axis is the same.
    const Vec3 meridian = Direction(c.tilt + kPi / 2, c.azimuth);
    // Axis and meridian are perpendicular unit vectors, so this one is too, and the cosine and
    // sine mix below keeps unit length.
    const Vec3 across = Cross(axis, meridian);
    return {std::cos(c.planeTurn) * meridian.x + std::sin(c.planeTurn) * across.x,
            std::cos(c.planeTurn) * meridian.y + std::sin(c.planeTurn) * across.y,
            std::cos(c.planeTurn) * meridian.z + std::sin(c.planeTurn) * across.z};
}

class RotationallySymmetricBeam : public ::testing::TestWithParam<CutCase> {};

// In a beam that depends only on the distance from its axis, a plane through that axis must show
// the same radial profile whatever its turn, so one formula serves all the cases.
TEST_P(RotationallySymmetricBeam, CutThroughItsAxisGivesTheRadialProfile)
{
    const CutCase& c = GetParam();
    const Vec3 axis = Direction(c.tilt, c.azimuth);
    const BeamGrid grid =
        MakeGrid(401, SystemThetaTable(), [&](const Vec3& p) { return Profile(AngleBetween(p, axis)); });
    const Section<float> s = Cut(grid, grid.data, axis, SecondAxis(c));
    ASSERT_EQ(1, s.result);
    // Keeps the comparison below from passing on an empty or very short section.
    ASSERT_GT(s.count, 1000);
    EXPECT_TRUE(std::is_sorted(s.angles.begin(), s.angles.begin() + s.count));
    double worst = 0;
    for (int k = 0; k < s.count; ++k) {
        worst = std::max(worst, std::fabs(s.values[k] - Profile(s.angles[k])));
    }
    // One percent of the peak, that is 2 out of 200, is left for interpolation and rounding.
    EXPECT_LT(worst, 0.01 * Profile(0));
    // The sample closest to the axis must come within 2e-3 rad of it, about two columns of the
    // polar table (1/18 degree is 9.7e-4 rad). Otherwise the section could miss the peak and still
    // match the profile elsewhere.
    const auto nearest = std::min_element(s.angles.begin(), s.angles.begin() + s.count,
                                          [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LT(std::fabs(*nearest), 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, RotationallySymmetricBeam,
    ::testing::Values(CutCase{"OnPoleAlongX", 0.0, 0.0, 0.0},  // the vertical plane y = 0
                      CutCase{"OnPoleAlongY", 0.0, kPi / 2, 0.0},  // the vertical plane x = 0
                      CutCase{"OnPoleOblique", 0.0, 0.9273, 0.0},
                      CutCase{"TiltedAlongMeridian", 0.2, 0.7, 0.0},
                      CutCase{"TiltedAcross", 0.35, 4.0, kPi / 2},
                      CutCase{"TiltedOblique", 0.5, 2.5, 1.0}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// v turned by the smallest rotation that carries axis onto the pole (Rodrigues' formula).
Vec3 TurnedWithAxisToPole(const Vec3& v, const Vec3& axis)
{
    const Vec3 pole{0, 0, 1};
    const Vec3 turn = Cross(axis, pole);
    const double sine = std::sqrt(Dot(turn, turn));
    // With the axis on the pole the cross product vanishes and there is no direction to turn
    // about; dividing by the sine would give not-a-number. The cases used here tilt by at most
    // 0.5, so zero means that no turn is needed.
    if (sine == 0.0) {
        return v;
    }
    const Vec3 k{turn.x / sine, turn.y / sine, turn.z / sine};
    const double angle = AngleBetween(axis, pole);
    const Vec3 kv = Cross(k, v);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The part of v along the turning axis must survive the rotation unchanged: the cosine terms
    // keep cos(angle) of it and this adds the rest.
    const double along = Dot(k, v) * (1 - c);
    return {v.x * c + kv.x * s + k.x * along, v.y * c + kv.y * s + k.y * along,
            v.z * c + kv.z * s + k.z * along};
}

class SectionOrientation : public ::testing::TestWithParam<CutCase> {};

// With axis1 turned onto the pole the section plane has one azimuth psi in [0, pi): that is the
// plane azimuth reported, and the angles grow positive towards that side of axis1.
TEST_P(SectionOrientation, AnglesArePositiveTowardsThePlaneAzimuth)
{
    const CutCase& c = GetParam();
    const Vec3 axis = Direction(c.tilt, c.azimuth);
    Vec3 positiveSide = SecondAxis(c);
    const Vec3 turned = TurnedWithAxisToPole(positiveSide, axis);
    double psi = std::atan2(turned.y, turned.x);
    // atan2 also returns the lower half turn, but a plane has no front: adding pi names the same
    // plane by its other side, so the positive direction is reversed with it. For
    // OnPoleTowardsMinusY, azimuth 4.0 comes back as -2.283 and becomes 0.858.
    if (psi < 0) {
        psi += kPi;
        positiveSide = {-positiveSide.x, -positiveSide.y, -positiveSide.z};
    }
    // Along the section p = cos(s) axis1 + sin(s) positiveSide, so this grid reads 100 + 50 sin(s).
    const BeamGrid grid =
        MakeGrid(201, SystemThetaTable(), [&](const Vec3& p) { return 100 + 50 * Dot(p, positiveSide); });
    // The second axis goes in as the case gives it, not reversed like positiveSide, so the library
    // has to settle the orientation itself.
    const Section<float> s = Cut(grid, grid.data, axis, SecondAxis(c));
    ASSERT_EQ(1, s.result);
    // A plane at azimuth 0 is also the plane at pi: either end may be reported, the angles then
    // grow positive towards the end reported.
    double towards = 1.0;
    if (std::fabs(s.planeAzimuth - psi) > kPi / 2) {
        psi -= kPi;
        towards = -1.0;
    }
    EXPECT_NEAR(psi, s.planeAzimuth, 1e-4);
    for (int k = 0; k < s.count; ++k) {
        ASSERT_NEAR(100 + towards * 50 * std::sin(s.angles[k]), s.values[k], 0.05) << s.angles[k];
    }
}

// OnPoleTowardsMinusY takes the branch that reverses the positive side, and the two TiltedMeridian
// cases lie where azimuth 0 and pi name one plane.
INSTANTIATE_TEST_SUITE_P(
    Cuts, SectionOrientation,
    ::testing::Values(CutCase{"OnPoleAlongX", 0.0, 0.0, 0.0},
                      CutCase{"OnPoleAlongY", 0.0, kPi / 2, 0.0},
                      CutCase{"OnPoleOblique", 0.0, 0.9273, 0.0},
                      CutCase{"OnPoleTowardsMinusY", 0.0, 4.0, 0.0},
                      CutCase{"TiltedMeridianAtAzimuthZero", 0.35, 0.0, 0.0},
                      CutCase{"TiltedMeridianAtAzimuthPi", 0.35, kPi, 0.0},
                      CutCase{"TiltedAlongMeridian", 0.2, 0.7, 0.0},
                      CutCase{"TiltedAcross", 0.35, 4.0, kPi / 2},
                      CutCase{"TiltedOblique", 0.5, 2.5, 1.0}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// The table's 1620 steps of 1/18 degree reach 90 degrees, so a plane through the pole runs from
// -pi/2 to pi/2. The tolerance is wide because radius changes slowly with angle at the rim: moving
// in from radius 1 by 2/3240 already turns the direction by about 0.035 rad.
TEST(CrossSection, VerticalPlaneThroughThePoleSpansTheWholeCap)
{
    const BeamGrid grid = MakeGrid(41, SystemThetaTable(), [](const Vec3& p) { return p.z; });
    const Section<float> s = Cut(grid, grid.data, {0, 0, 1}, {0.6, 0.8, 0});
    ASSERT_EQ(1, s.result);
    // The plane is stepped across the whole radius, so the last steps before the equator are
    // coarse in angle.
    EXPECT_NEAR(-kPi / 2, s.angles[0], 0.05);
    EXPECT_NEAR(kPi / 2, s.angles[s.count - 1], 0.05);
    EXPECT_LE(s.count, 2 * kSamples);
}

TEST(CrossSection, AnglesAreMeasuredFromAnAxisBelowTheEquator)
{
    // A direction below the measured cap: the angles must still count from it.
    const Vec3 axis = Direction(2.0, 0.5);
    const BeamGrid grid =
        MakeGrid(201, SystemThetaTable(), [&](const Vec3& p) { return 100 + 50 * Dot(p, axis); });
    // The pole only spans the plane here and is not perpendicular to the axis. The axis lies 2.0
    // rad from the pole and the cap ends at pi/2, so the points found are at least about 0.43 rad
    // away from the zero of their angles.
    const Section<float> s = Cut(grid, grid.data, axis, {0, 0, 1});
    ASSERT_EQ(1, s.result);
    for (int k = 0; k < s.count; k += 50) {
        EXPECT_NEAR(100 + 50 * std::cos(s.angles[k]), s.values[k], 0.05) << s.angles[k];
    }
}

TEST(CrossSection, ShortOverloadTruncatesTowardsZero)
{
    const BeamGrid grid =
        MakeGrid(41, SystemThetaTable(), [](const Vec3& p) { return 300 * p.x + 0.5; });
    std::vector<short> samples;
    for (float v : grid.data) {
        samples.push_back(static_cast<short>(v * 2));
    }
    // Holds the very integers of the short samples as floats. Both cuts then interpolate equal
    // numbers, and the results can differ only by the conversion to short.
    BeamGrid doubled = grid;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        doubled.data[k] = samples[k];
    }
    const Section<float> f = Cut(doubled, doubled.data, {0.1, 0, 1}, {1, 0.05, 0});
    const Section<short> s = Cut(grid, samples, {0.1, 0, 1}, {1, 0.05, 0});
    ASSERT_EQ(1, s.result);
    ASSERT_EQ(f.count, s.count);
    int negatives = 0;
    for (int k = 0; k < s.count; ++k) {
        ASSERT_EQ(static_cast<short>(std::trunc(f.values[k])), s.values[k]) << f.values[k];
        // Only negative fractions tell truncation from rounding down: -2.5 gives -2 one way and -3
        // the other. The count proves that the section reached such values.
        negatives += f.values[k] < -1 ? 1 : 0;
    }
    EXPECT_GT(negatives, 0);
}

TEST(CrossSectionRefusal, NoSectionLeavesEveryOutputUntouched)
{
    const BeamGrid grid = MakeGrid(21, SystemThetaTable(), [](const Vec3&) { return 1.0; });
    const float up[3] = {0, 0, 1}, side[3] = {1, 0, 0}, zero[3] = {0, 0, 0}, up2[3] = {0, 0, 2};
    struct Case {
        const char* name;
        const float* axis1;
        const float* axis2;
        unsigned short nTheta;
        unsigned short nPhi;
        int nSamples;
        // False passes a null angle array; the other output pointers stay valid.
        bool outputs;
    };
    const Case cases[] = {
        {"parallel axes", up, up2, grid.nTheta, grid.nPhi, kSamples, true},
        {"zero second axis", up, zero, grid.nTheta, grid.nPhi, kSamples, true},
        {"no samples", up, side, grid.nTheta, grid.nPhi, 0, true},
        {"one sample", up, side, grid.nTheta, grid.nPhi, 1, true},
        {"more points than a 16-bit count", up, side, grid.nTheta, grid.nPhi, 40000, true},
        {"one column", up, side, 1, grid.nPhi, kSamples, true},
        {"one row", up, side, grid.nTheta, 1, kSamples, true},
        {"null axis", nullptr, side, grid.nTheta, grid.nPhi, kSamples, true},
        {"null outputs", up, side, grid.nTheta, grid.nPhi, kSamples, false},
    };
    for (const Case& c : cases) {
        Section<float> s;
        // Large enough for two points per sample at 40000 samples, so a call that is wrongly
        // accepted does not write past the end. Those 80000 points would exceed 65535, the largest
        // count the 16-bit output can hold.
        std::vector<float> angles(80002, -99.0f), values(80002, -99.0f);
        s.result = Dravenor_ComputeIntersectionData(
            c.axis1, c.axis2, grid.theta.data(), grid.data.data(), c.nTheta, c.nPhi, c.nSamples,
            &s.count, c.outputs ? angles.data() : nullptr, values.data(), &s.planeAzimuth);
        EXPECT_EQ(0, s.result) << c.name;
        EXPECT_EQ(0, s.count) << c.name;
        EXPECT_EQ(-99.0f, s.planeAzimuth) << c.name;
        EXPECT_EQ(-99.0f, angles[0]) << c.name;
        EXPECT_EQ(-99.0f, values[0]) << c.name;
    }
}

TEST(CrossSectionRefusal, CircleOutsideTheMeasuredCapIsNoSection)
{
    std::vector<float> theta = SystemThetaTable(301);
    const BeamGrid grid = MakeGrid(21, theta, [](const Vec3&) { return 1.0; });
    // The plane's normal is (0, -0.2, 1), 11.3 degrees off the pole, so its circle comes no nearer
    // to the pole than 78.7 degrees. The 301 columns end at 300/18, about 16.7 degrees.
    const Section<float> s = Cut(grid, grid.data, {1, 0, 0}, {0, 1, 0.2});
    EXPECT_EQ(0, s.result);
    EXPECT_EQ(-99.0f, s.angles[0]);
}

} // namespace
