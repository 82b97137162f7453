/*
 * Pins down four grid operations of the library: turning diametral scans into radial rows,
 * changing the coordinate system in place, finding the intensity centroid, and rotating a pair of
 * vectors. Inputs are chosen so that the expected output follows by hand, and outputs are filled
 * with kSentinel where a refused call must write nothing. The tests share no state; MakeScans
 * feeds the FlipData tests, and the grid helpers feed most of the centroid tests.
 */
#include "BeamGrid.h"

#include "farfield/Dravenor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace farfield_test;

namespace {

constexpr double kPi = 3.141592653589793;
// Negative, unlike the samples MakeScans generates, and exact in float, so equality shows that an
// entry was not written.
constexpr float kSentinel = -12345.0f;

// Diametral scans as the program hands them over: nScans scans of nPts samples, sample value
// 10000 * scan + index so that every sample says where it came from.
struct DiametralScans {
    int nPts;
    int nScans;
    std::vector<float> theta;
    std::vector<float> phi;
    std::vector<float> data;
};

// nPts must be at least 2, and at most 10000 for the sample values of different scans not to
// overlap.
DiametralScans MakeScans(int nPts, int nScans)
{
    DiametralScans s{nPts, nScans, {}, {}, {}};
    for (int i = 0; i < nPts; ++i) {
        s.theta.push_back(static_cast<float>((static_cast<double>(i) / (nPts - 1) - 0.5) * kPi));
    }
    for (int k = 0; k < nScans; ++k) {
        // The scans span 0 to pi inclusive. A single scan would divide 0 by 0, so its divisor
        // becomes 1 and its azimuth 0.
        s.phi.push_back(static_cast<float>(k * kPi / (nScans - 1 > 0 ? nScans - 1 : 1)));
        for (int i = 0; i < nPts; ++i) {
            s.data.push_back(static_cast<float>(10000 * k + i));
        }
    }
    return s;
}

TEST(FlipData, TurnsDiametralScansIntoRadialRows)
{
    const DiametralScans s = MakeScans(3241, 11);
    // Half of 3241 samples, with the centre in both halves, gives 1621 per row. The 11 scans give
    // 10 rows from right halves and 11 from left halves, 21 in all.
    std::vector<float> thetaOut(1621), phiOut(21), dataOut(21 * 1621);
    ASSERT_EQ(1, Dravenor_FlipData(3241, 11, s.theta.data(), s.phi.data(), s.data.data(), 1621, 21,
                                   thetaOut.data(), phiOut.data(), dataOut.data()));
    EXPECT_EQ(s.theta[1620], thetaOut[0]);
    EXPECT_EQ(s.theta[3240], thetaOut[1620]);
    EXPECT_EQ(s.phi[9], phiOut[9]);
    // Left halves point the opposite way, so rows 10 to 20 take the azimuth of scans 0 to 10 plus
    // pi.
    EXPECT_EQ(static_cast<float>(s.phi[0] + kPi), phiOut[10]);
    EXPECT_EQ(static_cast<float>(s.phi[10] + kPi), phiOut[20]);
    const auto row = [&](int j, int i) { return dataOut[static_cast<std::size_t>(j) * 1621 + i]; };
    for (int i : {0, 1, 800, 1620}) {
        EXPECT_EQ(10000.0f * 3 + 1620 + i, row(3, i)) << i;      // right half of scan 3
        EXPECT_EQ(10000.0f * 0 + 1620 - i, row(10, i)) << i;     // left half of scan 0, reversed
        EXPECT_EQ(10000.0f * 10 + 1620 - i, row(20, i)) << i;    // left half of scan 10, reversed
    }
    // Row 10 already covers azimuth pi, which is where the right half of scan 10 lies. The largest
    // sample allowed is that scan's centre, 101620.
    for (float v : dataOut) {
        EXPECT_FALSE(v >= 10000.0f * 10 + 1621) << "the right half of the last scan is not used";
    }
}

TEST(FlipData, ShortOverloadCopiesSamplesUnchanged)
{
    const DiametralScans s = MakeScans(7, 2);
    // Scan 0 is the first seven values, scan 1 the rest. Row 0 is 3, 4, 5, 32767 from the centre
    // outwards, row 1 runs back from 3 to -5, and row 2 from 9 to -32768; 10, 11 and 12 are
    // dropped.
    const std::vector<short> data{-5, 1, 2, 3, 4, 5, 32767, -32768, 7, 8, 9, 10, 11, 12};
    std::vector<float> thetaOut(4), phiOut(3);
    std::vector<short> dataOut(12);
    ASSERT_EQ(1, Dravenor_FlipData(7, 2, s.theta.data(), s.phi.data(), data.data(), 4, 3,
                                   thetaOut.data(), phiOut.data(), dataOut.data()));
    EXPECT_EQ((std::vector<short>{3, 4, 5, 32767, 3, 2, 1, -5, 9, 8, 7, -32768}), dataOut);
}

TEST(FlipData, RefusesMismatchedSizesAndMissingArraysWithoutWriting)
{
    const DiametralScans odd = MakeScans(3241, 11);
    const DiametralScans even = MakeScans(3240, 11);
    struct Case {
        const char* name;
        const DiametralScans* scans;
        int nScans;
        int nOut;
        int nPhiOut;
        bool thetaOut;
        bool phiOut;
        bool dataOut;
        bool input;
    };
    // Each case has one reason to be refused. For the even length 3240 / 2 + 1 is still 1621, and
    // for no scans 2 * 0 - 1 is -1, so comparing the output sizes alone would not catch these two.
    const Case cases[] = {
        {"one short", &odd, 11, 1620, 21, true, true, true, true},
        {"wrong row count", &odd, 11, 1621, 20, true, true, true, true},
        {"even scan length", &even, 11, 1621, 21, true, true, true, true},
        {"no scans", &odd, 0, 1621, -1, true, true, true, true},
        {"null theta out", &odd, 11, 1621, 21, false, true, true, true},
        {"null phi out", &odd, 11, 1621, 21, true, false, true, true},
        {"null data out", &odd, 11, 1621, 21, true, true, false, true},
        {"null input", &odd, 11, 1621, 21, true, true, true, false},
    };
    for (const Case& c : cases) {
        // One angle and one row larger than a valid call needs, so that an overrun by one would
        // show as well.
        std::vector<float> thetaOut(1622, kSentinel), phiOut(22, kSentinel),
            dataOut(22 * 1622, kSentinel);
        const DiametralScans& s = *c.scans;
        EXPECT_EQ(0, Dravenor_FlipData(s.nPts, c.nScans, c.input ? s.theta.data() : nullptr,
                                       s.phi.data(), s.data.data(), c.nOut, c.nPhiOut,
                                       c.thetaOut ? thetaOut.data() : nullptr,
                                       c.phiOut ? phiOut.data() : nullptr,
                                       c.dataOut ? dataOut.data() : nullptr))
            << c.name;
        for (const auto* v : {&thetaOut, &phiOut, &dataOut}) {
            for (float x : *v) {
                ASSERT_EQ(kSentinel, x) << c.name;
            }
        }
    }
}

TEST(ChangeSystem, ConvertsToSphericalWithAzimuthInOneTurn)
{
    struct Case {
        float x, y, z;
        double r, theta, phi;
    };
    // The first case pins the azimuth to 3 pi / 2 rather than -pi / 2, and points on the z axis
    // get azimuth 0. In the last, r is sqrt(1 + 1 + 2) = 2 and theta is acos(sqrt(2) / 2) = pi /
    // 4.
    const Case cases[] = {
        {0, -1, 0, 1, kPi / 2, 3 * kPi / 2},
        {0, 0, 1, 1, 0, 0},
        {-2, 0, 0, 2, kPi / 2, kPi},
        {0, 0, -3, 3, kPi, 0},
        {1, 1, std::sqrt(2.0f), 2, kPi / 4, kPi / 4},
    };
    for (const Case& c : cases) {
        // The call overwrites x, y, z with r, theta, phi, so it works on copies.
        float a = c.x, b = c.y, d = c.z;
        Dravenor_ChangeSystem(1, 1, 1, &a, &b, &d);
        EXPECT_NEAR(c.r, a, 1e-6);
        EXPECT_NEAR(c.theta, b, 1e-6);
        EXPECT_NEAR(c.phi, d, 1e-6);
        EXPECT_GE(d, 0.0f);
    }
}

TEST(ChangeSystem, RoundTripReturnsThePoints)
{
    std::vector<float> x, y, z;
    for (int k = 0; k < 24; ++k) {
        x.push_back(std::cos(k * 0.7f) * (1 + k % 3));
        y.push_back(std::sin(k * 1.3f) * 2);
        z.push_back(std::cos(k * 0.4f) - 0.2f);
    }
    std::vector<float> a = x, b = y, c = z;
    Dravenor_ChangeSystem(1, 4, 6, a.data(), b.data(), c.data());
    Dravenor_ChangeSystem(0, 4, 6, a.data(), b.data(), c.data());
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_NEAR(x[k], a[k], 2e-6);
        EXPECT_NEAR(y[k], b[k], 2e-6);
        EXPECT_NEAR(z[k], c[k], 2e-6);
    }
}

TEST(Centroid, NoPositiveIntensityGivesNoCentroid)
{
    for (float level : {0.0f, -3.0f}) {
        const BeamGrid grid = MakeGrid(21, SystemThetaTable(), [&](const Vec3&) { return level; });
        float out[3] = {kSentinel, kSentinel, kSentinel};
        EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                      grid.data.data(), out));
        EXPECT_EQ(kSentinel, out[0]);
    }
}

TEST(Centroid, RingAboutThePoleGivesThePoleDirectionShortened)
{
    BeamGrid grid = MakeGrid(21, SystemThetaTable(), [](const Vec3&) { return 0.0; });
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        grid.At(j, 100) = 7.0f;
    }
    float out[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  grid.data.data(), out));
    // Equal samples all round cancel in x and y. The mean is not scaled to unit length, so z is
    // the cosine of the ring's polar angle.
    EXPECT_NEAR(0.0, out[0], 1e-7);
    EXPECT_NEAR(0.0, out[1], 1e-7);
    EXPECT_NEAR(std::cos(grid.theta[100]), out[2], 1e-7);
}

TEST(Centroid, ThePoleAloneHasNoSolidAngle)
{
    BeamGrid grid = MakeGrid(21, SystemThetaTable(), [](const Vec3&) { return 0.0; });
    // The samples are positive, but sin(0) makes their weight zero, so there is no mass to divide
    // by.
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        grid.At(j, 0) = 7.0f;
    }
    float out[3] = {kSentinel, kSentinel, kSentinel};
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  grid.data.data(), out));
    EXPECT_EQ(kSentinel, out[2]);
}

TEST(Centroid, TiltedBeamPointsAtItsAxisAndIgnoresTheRepeatedRow)
{
    const double tilt = 20 * kPi / 180;
    const double azimuth = 130 * kPi / 180;
    const EllipticalBeam beam = MakeEllipticalBeam(tilt, azimuth, 0.0, 0.087, 0.087);
    BeamGrid grid = MakeGrid(101, SystemThetaTable(), beam);
    float out[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  grid.data.data(), out));
    const Vec3 c{out[0], out[1], out[2]};
    EXPECT_LT(AngleBetween(c, beam.axis), 0.05 * kPi / 180);
    // A mean of unit vectors that differ in direction is shorter than 1.
    EXPECT_LT(std::sqrt(Dot(c, c)), 1.0);

    // The last row repeats the first azimuth. Values of 1000 there must change nothing, hence the
    // exact comparison below.
    for (unsigned i = 0; i < grid.nTheta; ++i) {
        grid.At(grid.nPhi - 1, i) = 1000.0f;
    }
    float again[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  grid.data.data(), again));
    EXPECT_EQ(out[0], again[0]);
    EXPECT_EQ(out[1], again[1]);
    EXPECT_EQ(out[2], again[2]);
}

TEST(Centroid, ShortOverloadMatchesFloat)
{
    const EllipticalBeam beam = MakeEllipticalBeam(0.3, 2.0, 0.4, 0.2, 0.1);
    const BeamGrid grid = MakeGrid(41, SystemThetaTable(), beam);
    std::vector<float> rounded;
    std::vector<short> samples;
    for (float v : grid.data) {
        samples.push_back(static_cast<short>(v));
        // The cast cuts toward zero, so both overloads see the same whole numbers and can be
        // compared exactly.
        rounded.push_back(static_cast<short>(v));
    }
    float a[3] = {}, b[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  rounded.data(), a));
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(),
                                                  samples.data(), b));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a[k], b[k]);
    }
}

TEST(Centroid, RefusesGridsTooSmallOrMissing)
{
    const std::vector<float> theta{0.0f, 0.1f};
    const std::vector<float> data(4, 1.0f);
    float out[3] = {kSentinel, kSentinel, kSentinel};
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(1, 2, theta.data(), data.data(), out));
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(2, 1, theta.data(), data.data(), out));
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(2, 2, nullptr, data.data(), out));
    // A bare nullptr would fit both overloads; the cast picks float.
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(2, 2, theta.data(),
                                                  static_cast<const float*>(nullptr), out));
    EXPECT_EQ(0, Dravenor_ComputeCentroidPosition(2, 2, theta.data(), data.data(), nullptr));
    EXPECT_EQ(kSentinel, out[0]);
}

TEST(RotateVectors, TurnsThePairWithinItsPlane)
{
    float a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    Dravenor_RotateVectors(a, b, 0.0f);
    EXPECT_EQ((std::vector<float>{1, 0, 0, 0, 1, 0}), (std::vector<float>{a[0], a[1], a[2], b[0], b[1], b[2]}));
    // A quarter turn takes a to where b was and b to the reverse of the old a. The zero turn
    // before it must be exact.
    Dravenor_RotateVectors(a, b, static_cast<float>(kPi / 2));
    EXPECT_NEAR(0, a[0], 1e-7);
    EXPECT_NEAR(1, a[1], 1e-7);
    EXPECT_NEAR(-1, b[0], 1e-7);
    EXPECT_NEAR(0, b[1], 1e-7);
}

} // namespace
