/*
 * Checks the document's 3D computations against beams whose results can be worked out by hand.
 * FillBeamSet samples a function of direction into m_3dSet; Compute3DCentroid then finds the
 * centroid and principal axes, PowerInCone the power within growing angles, and
 * ComputeCrossSections replaces the two axis profiles with cuts through the set. The sections need
 * a centroid, so it is computed first, and gain and noise must be set before PowerInCone reads
 * them. Further tests cover the export grid, the recomputation after a load and the change of the
 * azimuth scan count.
 */
#include "BeamSet.h"

#include "document/BrimlowDoc.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedMessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using farfield_test::Dot;
using farfield_test::EllipticalBeam;
using farfield_test::MakeEllipticalBeam;
using farfield_test::Vec3;
using document_test::FillBeamSet;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
constexpr int kCones = CBrimlow32Doc::kPowerInConePoints;

Vec3 ToVec3(const float* v)
{
    return {v[0], v[1], v[2]};
}

// Counts times solid angle of a narrow Gaussian beam 255 exp(-2 theta^2 / w^2), in power at gain 0.
double GaussianBeamPower(double w)
{
    // Over a flat plane 255 exp(-2 r^2 / w^2) integrates to 255 pi w^2 / 2, which fits a
    // hemisphere only while w is small. For w = 0.1 the result is about 175.5.
    return 43.8244 * 255.0 * kPi * w * w / 2.0;
}

std::vector<float> Copy(const float* p, int n)
{
    // A copy is needed wherever values are compared across two computations, since the document
    // writes its results into the same buffers.
    return std::vector<float>(p, p + n);
}

class ThreeDAnalysis : public ::testing::Test {
protected:
    ThreeDAnalysis() { InstallStringTable(); }

    // The set of a beam, with every 3D result computed as after a load.
    std::unique_ptr<CBrimlow32Doc> Measured(int n, const EllipticalBeam& beam)
    {
        auto doc = std::make_unique<CBrimlow32Doc>();
        FillBeamSet(*doc, n, beam);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. A failure is reported, and the test goes on with the document
        // as it is.
        EXPECT_TRUE(doc->Compute3DCentroid());
        doc->PowerInCone();
        return doc;
    }

    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    // Takes the place of the user: it records the message boxes the document shows, so tests can
    // check their text or that there were none.
    ScriptedMessageBox boxes;
};

void ExpectNonDecreasing(const float* p, int n)
{
    for (int j = 1; j < n; ++j) {
        // A value that is not a number fails here too, as its comparisons are false. The ASSERT
        // leaves only this helper, so the calling test continues.
        ASSERT_GE(p[j], p[j - 1]) << j;
    }
}

} // namespace

TEST_F(ThreeDAnalysis, CentroidDirectionOfRoundAndTiltedBeams)
{
    struct Case {
        double tilt;
        double azimuth;
        float theta;
        float phi;
    };
    // Past 180 degrees of azimuth the direction is told on the opposite side of the scan.
    const Case cases[] = {{0.0, 0.0, 0.0f, -1.0f}, {10.0, 40.0, 10.0f, 40.0f}, {25.0, 200.0, -25.0f, 20.0f}};
    // A tilt of 25 degrees at azimuth 200 is the same direction as -25 degrees in the scan at 200
    // - 180 = 20. The phi of -1 marks the beam at the pole, whose azimuth is undetermined and not
    // compared.
    for (const Case& c : cases) {
        const auto doc = Measured(20, MakeEllipticalBeam(c.tilt * kDegree, c.azimuth * kDegree, 0.0, 0.1, 0.1));
        float theta = 0.0f;
        float phi = 0.0f;
        doc->GetCentroidAngles(&theta, &phi);
        EXPECT_NEAR(theta, c.theta, 0.05) << c.tilt << " " << c.azimuth;
        if (c.phi >= 0.0f) {
            EXPECT_NEAR(phi, c.phi, 0.05) << c.tilt << " " << c.azimuth;
        }
        EXPECT_NEAR(std::sqrt(Dot(ToVec3(doc->m_centroidVector), ToVec3(doc->m_centroidVector))), 1.0, 1e-6);
        const Vec3 axis = farfield_test::Direction(c.tilt * kDegree, c.azimuth * kDegree);
        // For unit vectors a product within 1e-6 of 1 means they are less than about 0.09 degrees
        // apart.
        EXPECT_NEAR(Dot(ToVec3(doc->m_centroidVector), axis), 1.0, 1e-6);
    }
}

TEST_F(ThreeDAnalysis, PrincipalAxesOfAnEllipticalBeamFollowItsOrientation)
{
    for (const double orientation : {0.0, 30.0, 75.0}) {
        const EllipticalBeam beam = MakeEllipticalBeam(12.0 * kDegree, 60.0 * kDegree, orientation * kDegree, 0.15, 0.07);
        const auto doc = Measured(50, beam);
        const Vec3 major = ToVec3(doc->m_majorAxis);
        const Vec3 minor = ToVec3(doc->m_minorAxis);
        EXPECT_NEAR(Dot(major, major), 1.0, 1e-5);
        EXPECT_NEAR(Dot(minor, minor), 1.0, 1e-5);
        // Both axes must lie in the plane across the beam, so their product with its direction
        // vanishes.
        EXPECT_NEAR(Dot(major, beam.axis), 0.0, 1e-3);
        EXPECT_NEAR(Dot(minor, beam.axis), 0.0, 1e-3);
        // Which of the two is called major follows the solver's order, not the widths.
        const bool majorAlongE1 = std::fabs(Dot(major, beam.e1)) > std::fabs(Dot(major, beam.e2));
        // The sign of an axis is free, hence the absolute values. Once the major axis is matched
        // to e1 or e2, the minor one must lie along the other, so two equal axes would fail.
        EXPECT_NEAR(std::fabs(Dot(major, majorAlongE1 ? beam.e1 : beam.e2)), 1.0, 1e-4) << orientation;
        EXPECT_NEAR(std::fabs(Dot(minor, majorAlongE1 ? beam.e2 : beam.e1)), 1.0, 1e-4) << orientation;
    }
}

TEST_F(ThreeDAnalysis, PowerInConesAboutTheOpticalAxisAndAboutTheCentroid)
{
    const double w = 0.1;
    const EllipticalBeam beam = MakeEllipticalBeam(15.0 * kDegree, 130.0 * kDegree, 0.0, w, w);
    auto doc = std::make_unique<CBrimlow32Doc>();
    FillBeamSet(*doc, 50, beam);
    // Set before PowerInCone, which scales with it; this is why the test fills its document itself
    // instead of calling Measured.
    doc->m_settings.gain3D = 20;
    ASSERT_TRUE(doc->Compute3DCentroid());
    doc->PowerInCone();

    const double total = GaussianBeamPower(w) * CBrimlow32Doc::GainFactor(20);
    const float* const cone = doc->GetPowerInCone();
    ExpectNonDecreasing(cone, kCones);
    EXPECT_EQ(cone[0], 0.0f);
    EXPECT_NEAR(cone[kCones - 1], total, total * 0.01);

    const WORD count = doc->GetPowerVsAngleCount();
    const float* const aboutCentroid = doc->GetPowerVsAngle();
    // With entries 0.1 degree apart, 900 of them reach 90 degrees. The centroid is tilted by 15
    // degrees, so parts of the hemisphere lie farther from it than that.
    ASSERT_GT(count, 900);
    ExpectNonDecreasing(aboutCentroid, count);
    EXPECT_NEAR(aboutCentroid[count - 1], cone[kCones - 1], total * 0.01) << "both integrate the same grid";
    // A Gaussian holds 1 - exp(-2 t^2 / w^2) of its power within t of its axis; entries are 0.1 degree apart.
    for (const int j : {20, 57, 100}) {
        // Entry 20 is 2 degrees, or 0.0349 rad, and should hold about 22 percent; entry 57 is
        // almost exactly w and holds about 86 percent; entry 100 is close to the whole beam.
        const double t = j * 0.1 * kDegree;
        EXPECT_NEAR(aboutCentroid[j] / total, 1.0 - std::exp(-2.0 * t * t / (w * w)), 0.01) << j;
    }
}

TEST_F(ThreeDAnalysis, PowerInConeOfAUniformSetLeavesTheRepeatedScanOutAndTheNoiseBelow)
{
    struct Case {
        float level;
        float noise;
        WORD gain3D;
    };
    const Case cases[] = {{10.0f, 0.0f, 0}, {10.0f, 4.0f, 0}, {10.0f, 4.0f, 20}, {3.0f, 4.0f, 0}};
    for (const Case& c : cases) {
        auto doc = std::make_unique<CBrimlow32Doc>();
        // A count of 20 stores 21 scans, from 0 to 180 degrees inclusive.
        FillBeamSet(*doc, 20, [&](const Vec3&) { return c.level; });
        doc->m_maxScanNoisePeak = c.noise;
        doc->m_settings.gain3D = c.gain3D;
        // The scan at 180 degrees repeats the first one: whatever it holds is not counted.
        std::fill(doc->m_3dSet.get() + 20 * CBrimlow32Doc::kProfilePoints,
                  doc->m_3dSet.get() + 21 * CBrimlow32Doc::kProfilePoints, 1000.0f);
        // No centroid is computed here: the cones lie about the optical axis and do not need one.
        doc->PowerInCone();
        // A constant level over the hemisphere gives 2 pi times the level above the noise. For
        // level 10 and noise 4 at gain 0 that is 2 pi * 6 * 43.8244, about 1652; for level 3 below
        // noise 4 it is 0, not negative.
        const double hemisphere = 2.0 * kPi * std::max(0.0f, c.level - c.noise) * 43.8244 *
                                  CBrimlow32Doc::GainFactor(static_cast<short>(c.gain3D));
        // The added 1e-6 keeps the tolerance above zero in the case where no power is expected.
        EXPECT_NEAR(doc->GetPowerInCone()[kCones - 1], hemisphere, hemisphere * 1e-4 + 1e-6) << c.level;
        EXPECT_EQ(doc->GetPowerInCone()[0], 0.0f);
        ExpectNonDecreasing(doc->GetPowerInCone(), kCones);
    }
}

// Point by point as the cones are defined, on a beam over noise with negative samples and samples
// that are not numbers.
TEST_F(ThreeDAnalysis, PowerInConeMatchesThePointByPointSum)
{
    const EllipticalBeam beam = MakeEllipticalBeam(0.2, 1.0, 0.3, 0.15, 0.1);
    auto doc = std::make_unique<CBrimlow32Doc>();
    int k = 0;
    // Every 101st sample is not a number, and the others get an offset running from -3 to 3, so
    // that far from the beam many are negative or below the noise.
    FillBeamSet(*doc, 50, [&](const Vec3& p) { return ++k % 101 == 0 ? NAN : beam(p) + (k % 7) - 3.0; });
    doc->m_maxScanNoisePeak = 1.5f;
    doc->m_settings.gain3D = 10;
    doc->PowerInCone();

    const float* const theta = doc->m_theta.get();
    std::vector<double> cone(kCones, 0.0);
    // Scan 50 is left out because it repeats scan 0 at 180 degrees.
    for (int scan = 0; scan < 50; ++scan) {
        for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
            const float sample = doc->m_3dSet[scan * CBrimlow32Doc::kProfilePoints + i];
            // The comparison is false for a sample that is not a number, so such a sample counts
            // as 0 just like one below the noise.
            const double v = sample > 1.5f ? sample - 1.5f : 0.0;
            const int before = std::max(i - 1, 0);
            const int after = std::min(i + 1, CBrimlow32Doc::kProfilePoints - 1);
            // Rings are counted from the middle point kCones - 1, so the points on either side of
            // it both fall into ring 1. The width is half the distance between the two neighbours;
            // at an end the point is its own neighbour, which leaves half a step.
            cone[std::abs(i - (kCones - 1))] += std::fabs(std::sin(theta[i])) * v * std::fabs(theta[after] - theta[before]) / 2;
        }
    }
    // pi / 50 is the azimuth width of one scan: 50 scans, each running through the pole to both
    // sides, cover the full circle.
    const double factor = CBrimlow32Doc::GainFactor(10) * 43.8244 * kPi / 50;
    double inside = 0.0;
    for (int j = 0; j < kCones; ++j) {
        // Each entry of the document's table holds everything within its angle, so the ring sums
        // are added up before comparing.
        inside += cone[j] * factor;
        ASSERT_NEAR(inside, doc->GetPowerInCone()[j], 1e-6 * inside + 1e-12) << j;
    }
}

TEST_F(ThreeDAnalysis, ASetWithoutSignalHasNoCentroidAndKeepsNothingOfTheSetBefore)
{
    auto doc = Measured(10, MakeEllipticalBeam(10.0 * kDegree, 30.0 * kDegree, 0.0, 0.1, 0.1));
    // More than the 91 entries expected further down, so that number can only come from the second
    // computation.
    ASSERT_GT(doc->GetPowerVsAngleCount(), 91);
    const std::vector<float> profile0 = Copy(doc->m_profile[0].get(), CBrimlow32Doc::kProfilePoints);

    std::fill(doc->m_3dSet.get(), doc->m_3dSet.get() + 11 * CBrimlow32Doc::kProfilePoints, 0.0f);
    EXPECT_FALSE(doc->Compute3DCentroid());
    doc->PowerInCone();
    for (int j = 0; j < kCones; ++j) {
        ASSERT_EQ(doc->GetPowerInCone()[j], 0.0f) << j;
    }
    // Both start at 1, so the zeros below must have been written by the call.
    float theta = 1.0f;
    float phi = 1.0f;
    doc->GetCentroidAngles(&theta, &phi);
    EXPECT_EQ(theta, 0.0f);
    EXPECT_EQ(phi, 0.0f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(doc->m_centroidVector[c], 0.0f);
        EXPECT_EQ(doc->m_majorAxis[c], 0.0f);
        EXPECT_EQ(doc->m_minorAxis[c], 0.0f);
    }
    // Without a centroid the table falls back to 91 entries instead of keeping the length of the
    // earlier set.
    EXPECT_EQ(doc->GetPowerVsAngleCount(), 91);
    EXPECT_EQ(doc->GetPowerVsAngle()[5], 0.0f);

    // Without a centroid there is no section through it.
    doc->ComputeCrossSections(0.0f);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cross sections cannot be determined for this vector!");
    EXPECT_EQ(boxes.shown[0].caption, "Invalid Vector Entry");
    EXPECT_EQ(boxes.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The refused section must leave the profile and its point count as they were before the set
    // was emptied.
    EXPECT_EQ(Copy(doc->m_profile[0].get(), CBrimlow32Doc::kProfilePoints), profile0);
    EXPECT_EQ(doc->m_pointCount[0], CBrimlow32Doc::kProfilePoints);
}

TEST_F(ThreeDAnalysis, CrossSectionsAlongThePrincipalAxesGiveTheBeamProfileBack)
{
    const EllipticalBeam beam = MakeEllipticalBeam(10.0 * kDegree, 50.0 * kDegree, 20.0 * kDegree, 0.15, 0.08);
    auto doc = Measured(100, beam);
    doc->m_crossSectionMode = 1;
    doc->ComputeCrossSections(0.0f);
    EXPECT_TRUE(boxes.shown.empty());
    // Axis 0 carries the section along the major axis, axis 1 the one along the minor axis.
    const float* const axes[2] = {doc->m_majorAxis, doc->m_minorAxis};
    for (WORD axis = 0; axis < 2; ++axis) {
        const int count = doc->m_pointCount[axis];
        ASSERT_GT(count, 1000) << axis;
        const float* const angles = doc->m_axisTheta[axis].get();
        const float* const values = doc->m_profile[axis].get();
        ExpectNonDecreasing(angles, count);
        // The point at angle t lies t away from the centroid towards the axis vector.
        const Vec3 e = ToVec3(axes[axis]);
        for (int i = 0; i < count; ++i) {
            // The section is a great circle: at t = 0 the point is the beam's own direction, at 90
            // degrees it would be the axis vector. The beam function evaluated there must match
            // the section within 1 of its peak of 255.
            const double t = angles[i];
            const Vec3 p{std::cos(t) * beam.axis.x + std::sin(t) * e.x, std::cos(t) * beam.axis.y + std::sin(t) * e.y,
                         std::cos(t) * beam.axis.z + std::sin(t) * e.z};
            ASSERT_NEAR(values[i], beam(p), 1.0) << "axis " << axis << " angle " << t / kDegree;
        }
        EXPECT_NEAR(doc->GetPeakValue(axis), 255.0f, 1.0f);
        EXPECT_NEAR(doc->GetAxisTheta(doc->m_peakIndex[axis], 2, axis), 0.0, 0.2 * kDegree);
    }
}

TEST_F(ThreeDAnalysis, CrossSectionsThroughThePeakRunThroughTheGridMaximum)
{
    auto doc = Measured(50, MakeEllipticalBeam(20.0 * kDegree, 300.0 * kDegree, 0.0, 0.12, 0.06));
    doc->m_crossSectionMode = 1;
    // Reference 1 lays the sections through the largest sample of the set instead of through the
    // centroid.
    doc->SetCrossSectionReference(1);
    doc->ComputeCrossSections(0.0f);
    EXPECT_TRUE(boxes.shown.empty());
    const float* const set = doc->m_3dSet.get();
    // The peak is compared with the largest stored sample and not with 255, because the beam's
    // axis may fall between the grid points. A count of 50 stores 51 scans.
    const float gridMaximum = *std::max_element(set, set + 51 * CBrimlow32Doc::kProfilePoints);
    for (WORD axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(doc->GetPeakValue(axis), gridMaximum, 0.5f) << axis;
        EXPECT_NEAR(doc->GetAxisTheta(doc->m_peakIndex[axis], 2, axis), 0.0, 0.2 * kDegree) << axis;
    }
}

TEST_F(ThreeDAnalysis, ARotationOfAQuarterTurnExchangesTheSections)
{
    auto doc = Measured(50, MakeEllipticalBeam(8.0 * kDegree, 100.0 * kDegree, 40.0 * kDegree, 0.15, 0.08));
    doc->m_crossSectionMode = 1;
    doc->ComputeCrossSections(0.0f);
    // Saved before the second call, which overwrites both axes.
    const std::vector<float> minorSection = Copy(doc->m_profile[1].get(), doc->m_pointCount[1]);
    const std::vector<float> minorAngles = Copy(doc->m_axisTheta[1].get(), doc->m_pointCount[1]);
    doc->ComputeCrossSections(static_cast<float>(kPi / 2.0));
    // The circles are stepped along different coordinates, so the turned section may have lost
    // the one or two points of a last step: compare the sections at the same angles.
    const int count = doc->m_pointCount[0];
    ASSERT_NEAR(count, static_cast<int>(minorSection.size()), 2);
    const float* angles = doc->m_axisTheta[0].get();
    const float* values = doc->m_profile[0].get();
    for (std::size_t i = 5; i + 5 < minorSection.size(); i += 5) {
        // upper_bound finds the first angle greater than the wanted one, so points k - 1 and k
        // enclose it. The two checks below make sure both exist, and the distance between them is
        // never zero.
        const int k = static_cast<int>(std::upper_bound(angles, angles + count, minorAngles[i]) - angles);
        ASSERT_GT(k, 0) << i;
        ASSERT_LT(k, count) << i;
        // Linear interpolation: between the angles 1.0 and 1.2 a wanted 1.05 gives a share of
        // 0.25, so the value lies a quarter of the way from the lower point to the upper.
        const float share = (minorAngles[i] - angles[k - 1]) / (angles[k] - angles[k - 1]);
        ASSERT_NEAR(values[k - 1] + share * (values[k] - values[k - 1]), minorSection[i], 0.5) << i;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ThreeDAnalysis, ADirectionWithoutASectionChangesNeitherAxis)
{
    // A beam at the pole, its principal axes along x and y.
    auto doc = Measured(20, MakeEllipticalBeam(0.0, 0.0, 0.0, 0.15, 0.08));
    doc->m_crossSectionMode = 1;
    doc->ComputeCrossSections(0.0f);
    // Valid sections are made first, so there is something the failed attempts could damage.
    const std::vector<float> before[2] = {Copy(doc->m_profile[0].get(), doc->m_pointCount[0]),
                                          Copy(doc->m_profile[1].get(), doc->m_pointCount[1])};
    const float phiBefore[2] = {doc->m_phi[0], doc->m_phi[1]};

    // The user direction along either axis spans no plane with it: the first one fails before
    // anything changes, the second one after the section of axis 0 could be made.
    for (const float* axis : {doc->m_majorAxis, doc->m_minorAxis}) {
        const float theta = 90.0f;
        // At theta 90 the direction lies in the x-y plane, where the principal axes of this beam
        // lie too. Rounding to whole degrees takes away the small error of the computed axis, so
        // the two are parallel.
        const float phi = static_cast<float>(std::round(std::atan2(axis[1], axis[0]) / kDegree));
        doc->SetCrossSectionReference(2);
        doc->SetUserDirection(theta, phi);
        doc->ComputeCrossSections(0.0f);
        // Both axes are checked after each failure. In the second round this shows that a section
        // already made for axis 0 is not put in place unless axis 1 gets one as well.
        for (WORD a = 0; a < 2; ++a) {
            EXPECT_EQ(Copy(doc->m_profile[a].get(), doc->m_pointCount[a]), before[a]) << a;
            EXPECT_EQ(doc->m_phi[a], phiBefore[a]);
        }
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].caption, "Invalid Vector Entry");

    float theta = 0.0f;
    float phi = 0.0f;
    // The failed entry is still kept: direction and reference stay as they were set, although the
    // sections did not change.
    doc->GetUserDirection(&theta, &phi);
    EXPECT_EQ(theta, 90.0f);
    EXPECT_EQ(doc->GetCrossSectionReference(), 2);
}

TEST_F(ThreeDAnalysis, UserDirectionsFarOffTheAxisNeverReadOutsideTheSection)
{
    auto doc = Measured(10, MakeEllipticalBeam(5.0 * kDegree, 10.0 * kDegree, 0.0, 0.15, 0.08));
    doc->m_crossSectionMode = 1;
    doc->SetCrossSectionReference(2);
    const std::pair<float, float> directions[] = {{89.0f, 0.0f}, {120.0f, 45.0f}, {-135.0f, -90.0f}, {135.0f, 90.0f}};
    for (const auto& [theta, phi] : directions) {
        // Whether a direction yields a section or a message is left open here; only the contents
        // of the tables count.
        boxes.shown.clear();
        doc->SetUserDirection(theta, phi);
        doc->ComputeCrossSections(0.0f);
        for (WORD axis = 0; axis < 2; ++axis) {
            const int count = doc->m_pointCount[axis];
            // Twice the length of a profile is the upper limit for a section. Directions beyond 90
            // degrees and negative angles must not push the count past it.
            ASSERT_LE(count, 2 * CBrimlow32Doc::kProfilePoints);
            ExpectNonDecreasing(doc->m_axisTheta[axis].get(), count);
            for (int i = 0; i < count; ++i) {
                // A value that is not finite would be a sign of a division by zero or of memory
                // that does not belong to the set.
                ASSERT_TRUE(std::isfinite(doc->m_profile[axis].get()[i]));
            }
        }
    }
}

TEST_F(ThreeDAnalysis, GridsOfTheThreeResolutions)
{
    auto doc = std::make_unique<CBrimlow32Doc>();
    // Negative wherever x is, so half of the set tests that the grid replaces negative samples
    // with 0.
    FillBeamSet(*doc, 20, [](const Vec3& p) { return p.x * 100.0; });
    struct Case {
        int resolution;
        int thetas;
        int step;
    };
    // The last point has index 3240, so a step of 27 gives 3240 / 27 + 1 = 121 angles, 12 gives
    // 271 and 6 gives 541.
    for (const Case& c : {Case{0, 121, 27}, Case{1, 271, 12}, Case{2, 541, 6}}) {
        int nTheta = 0;
        int nScans = 0;
        float* rawTheta = nullptr;
        float* rawPhi = nullptr;
        float* rawValues = nullptr;
        ASSERT_TRUE(doc->Make3DGrid(c.resolution, &nTheta, &nScans, &rawTheta, &rawPhi, &rawValues));
        // The caller owns the three arrays. They are taken over at once, so a failing ASSERT
        // further down still releases them.
        const std::unique_ptr<float[]> theta(rawTheta);
        const std::unique_ptr<float[]> phi(rawPhi);
        const std::unique_ptr<float[]> values(rawValues);
        EXPECT_EQ(nTheta, c.thetas);
        EXPECT_EQ(nScans, 21);
        EXPECT_FLOAT_EQ(theta[0], -90.0f);
        EXPECT_FLOAT_EQ(theta[nTheta - 1], 90.0f);
        // Neighbouring points of a scan are 1/18 degree apart, so a step of 27 makes 1.5 degrees.
        // Theta comes in degrees here, while phi comes in radians.
        EXPECT_NEAR(theta[1] - theta[0], c.step / 18.0, 1e-4);
        EXPECT_EQ(phi[0], 0.0f);
        EXPECT_NEAR(phi[20], kPi, 1e-5);
        for (int t = 0; t < nTheta; ++t) {
            for (int k = 0; k < nScans; ++k) {
                const float stored = doc->m_3dSet[k * CBrimlow32Doc::kProfilePoints + t * c.step];
                // The grid runs through the scans first and then the angles, the other way round
                // from the stored set, which keeps each scan together.
                ASSERT_EQ(values[t * nScans + k], std::max(stored, 0.0f)) << t << " " << k;
            }
        }
    }
    int nTheta = -1;
    float* untouched = nullptr;
    // One variable can stand in for several outputs because an unknown resolution must be refused
    // before anything is written.
    EXPECT_FALSE(doc->Make3DGrid(3, &nTheta, &nTheta, &untouched, &untouched, &untouched));
    EXPECT_EQ(nTheta, -1);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(ThreeDAnalysis, ALoadRecomputesTheThreeDResultsAndTheCalibration)
{
    const EllipticalBeam beam = MakeEllipticalBeam(10.0 * kDegree, 40.0 * kDegree, 0.0, 0.1, 0.1);
    CBrimlow32Doc source;
    FillBeamSet(source, 20, beam);
    source.m_settings.totalPower = 2.0f;
    source.m_settings.referencePower = 1.0f;
    CMemFile file;
    CArchive out(&file, CArchive::store);
    CRecordArchive w{8, &out};
    ASSERT_TRUE(source.SaveData(&w));
    // Closed before the bytes are taken, since an archive may still hold data in its buffer.
    out.Close();

    CMemFile in(file.Bytes());
    CArchive archive(&in, CArchive::load);
    CRecordArchive r{8, &archive};
    unsigned char typeHeader[RecordHeader::kSize];
    // The type header stands before the document's blocks and has to be read first, because
    // LoadData starts behind it.
    ASSERT_EQ(archive.Read(typeHeader, sizeof typeHeader), sizeof typeHeader);
    CBrimlow32Doc doc;
    ASSERT_EQ(doc.LoadData(&r), 1);

    float theta = 0.0f;
    float phi = 0.0f;
    doc.GetCentroidAngles(&theta, &phi);
    EXPECT_NEAR(theta, 10.0f, 0.05f);
    EXPECT_NEAR(phi, 40.0f, 0.05f);
    EXPECT_GT(doc.GetPowerVsAngleCount(), 91);
    EXPECT_NEAR(doc.GetPowerInCone()[kCones - 1], GaussianBeamPower(0.1), GaussianBeamPower(0.1) * 0.01);
    // With a total power of 2 and a reference power of 1 the calibration comes to 43.8244 / 2 =
    // 21.9122. The value was not computed in the source document, so it comes from the load.
    EXPECT_NEAR(doc.m_calibration, 6.62 * 6.62 / 2.0, 1e-4);
    // Recomputing the results during a load must not mark the document as changed.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ThreeDAnalysis, ANewAzimuthScanCountMakesEveryBufferAnew)
{
    auto doc = Measured(10, MakeEllipticalBeam(0.0, 0.0, 0.0, 0.1, 0.1));
    // These three are set so that the reset can be seen: the new count clears the data flag and
    // the section mode but leaves collecting on.
    doc->m_settings.has3DData = 1;
    doc->m_crossSectionMode = 1;
    doc->m_collect = 1;
    ASSERT_TRUE(doc->SetAzimuthScanCount(200));
    EXPECT_EQ(doc->AzimuthScanCount(), 200);
    EXPECT_EQ(doc->m_settings.has3DData, 0u);
    EXPECT_EQ(doc->m_crossSectionMode, 0u);
    EXPECT_TRUE(doc->IsCollecting());
    // The new set is zero and sized for 201 scans.
    EXPECT_EQ(doc->m_3dSet[201 * CBrimlow32Doc::kProfilePoints - 1], 0.0f);
    EXPECT_EQ(doc->m_scanNoisePeaks[200], 0.0f);
    EXPECT_FLOAT_EQ(doc->m_theta[3240], static_cast<float>(kPi / 2.0));

    // 0, 7 and 201 are refused, and the count of 200 set before must survive each attempt.
    for (const WORD refused : {WORD{0}, WORD{7}, WORD{201}}) {
        EXPECT_FALSE(doc->SetAzimuthScanCount(refused));
        EXPECT_EQ(doc->AzimuthScanCount(), 200);
    }
}
