/*
 * Checks the figures derived from a far-field profile: peak, clip width, numerical aperture, width
 * ratio, centroid, value at an angle, calibration, beam diameter and effective area. The fixture
 * writes an analytic shape into the document's profile, sets its point count and has the peak
 * found; the getters then work from that stored state and the settings. The shapes are mostly
 * triangles falling one count per point, so that expected crossings can be worked out by hand. The
 * static helpers FindPeak, InterpolateCrossing and ComputeCentroid are tested on small arrays
 * without the fixture.
 */
#include "document/BrimlowDoc.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr int kPoints = CBrimlow32Doc::kProfilePoints;
constexpr int kMiddle = 1620; // theta 0
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// Falls by one count per point, so a level L is crossed exactly height - L points from the centre.
// With height 100 at 1620, level 50 is crossed at 1570 and 1670.
float Triangle(int i, int centre, float height)
{
    return std::max(0.0f, height - static_cast<float>(std::abs(i - centre)));
}

float MainTriangle(int i)
{
    return Triangle(i, kMiddle, 100.0f);
}

class ProfileAnalysis : public ::testing::Test {
protected:
    ProfileAnalysis() { InstallStringTable(); }

    // Fills the whole profile of an axis and finds its peak, as a processed scan does.
    void SetProfile(WORD axis, const std::function<float(int)>& shape)
    {
        for (int i = 0; i < kPoints; ++i) {
            doc.m_profile[axis][i] = shape(i);
        }
        // The count has to be in place before the peak search, and the search has to be repeated
        // after each change of shape, because the width getters rely on the stored peak index.
        doc.m_pointCount[axis] = kPoints;
        doc.FindAxisPeak(axis);
    }

    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    // Declared last, so the application and its frame exist before the document is constructed and
    // outlive it.
    CBrimlow32Doc doc;
};

TEST(FindPeak, KeepsTheFirstStrictMaximumAwayFromBothEnds)
{
    // An accepted peak lies from index 1 to n - 11. With n = 20, index 9 is taken and index 10
    // refused. A refused peak reports the value 0 but keeps the index where the maximum was seen,
    // as the nearEnd case shows. Of equal maxima the first counts, so a flat profile peaks at
    // index 0 and is refused. NaN samples are passed over.
    struct Case {
        std::vector<float> profile;
        BOOL found;
        float peak;
        int index;
    };
    std::vector<float> nearEnd(20, 1.0f);
    nearEnd[10] = 5.0f; // n - 10: too near the end
    std::vector<float> lastAccepted(20, 1.0f);
    lastAccepted[9] = 5.0f;
    const Case cases[] = {
        {{0, 3, 7, 7, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TRUE, 7.0f, 2},
        {{0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TRUE, 9.0f, 1},
        {{9, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, FALSE, 0.0f, 0},
        {std::vector<float>(15, 5.0f), FALSE, 0.0f, 0},
        {std::vector<float>(15, 0.0f), FALSE, 0.0f, 0},
        {{0, kNaN, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TRUE, 4.0f, 2},
        {nearEnd, FALSE, 0.0f, 10},
        {lastAccepted, TRUE, 5.0f, 9},
    };
    for (const Case& c : cases) {
        float peak = -1.0f;
        int index = -1;
        EXPECT_EQ(CBrimlow32Doc::FindPeak(c.profile.data(), static_cast<int>(c.profile.size()), &peak, &index),
                  c.found);
        EXPECT_EQ(peak, c.peak);
        EXPECT_EQ(index, c.index);
    }
    float peak = -1.0f;
    int index = -1;
    // Even without data both outputs are written, so the caller never reads the -1 left in them.
    EXPECT_FALSE(CBrimlow32Doc::FindPeak(nullptr, 0, &peak, &index));
    EXPECT_EQ(peak, 0.0f);
    EXPECT_EQ(index, 0);
}

TEST(InterpolateCrossing, StaysBetweenItsTwoPoints)
{
    const float p[] = {10.0f, 0.0f, 0.0f, 0.0005f, kNaN, 4.0f};
    // From 10 down to 0 the level 2.5 is reached after (10 - 2.5) / 10 = 0.75 of the step. The
    // result is a fractional index, not an angle.
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 1, 0.0f), 1.5f);  // flat step: the middle
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 2, 7.0f), 2.5f);  // |d| below 0.001
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 0, 20.0f), 0.0f); // clamped to i
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 0, -5.0f), 1.0f); // clamped to i + 1
    EXPECT_FLOAT_EQ(CBrimlow32Doc::InterpolateCrossing(p, 3, 1.0f), 3.0f);  // NaN neighbour
}

TEST_F(ProfileAnalysis, ClipWidthsOfATriangleTruncateBothCrossings)
{
    SetProfile(0, MainTriangle);
    ASSERT_EQ(doc.GetPeakValue(0), 100.0f);
    ASSERT_EQ(doc.m_peakIndex[0], kMiddle);
    // The clip level is given in thousandths of the peak: 135 means 13.5 counts here. The
    // crossings 1533.5 and 1706.5 are cut to 1533 and 1706, which gives 173 steps. Rounding to
    // nearest or subtracting before truncation could give other widths, so the order matters to
    // the results.
    const struct {
        WORD clip;
        float widthInSteps; // of 1/18 degree
    } cases[] = {
        {500, 100},  // 1570 .. 1670
        {135, 173},  // 1533.5 .. 1706.5: the left one moves out, the right one in
        {20, 196},   // 1522 .. 1718
        {1000, 0},   // both at the peak point
        {0, 3237},   // the farthest zeros: 2.5 .. 3239.5
        {1001, 0},   // above the peak
        {65535, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(doc.GetClipWidth(0, c.clip), c.widthInSteps / 18.0f, 1e-4f) << c.clip;
    }
}

TEST_F(ProfileAnalysis, ASideLobeAboveTheLevelWidensTheWidthAndOneBelowItDoesNot)
{
    // The lobe reaches 60 at 1800 and falls three counts per point. At level 50 its outer flank is
    // crossed 10 / 3 points further out, at 1803.33. The width therefore spans the outermost
    // crossings, including the dip between beam and lobe, rather than stopping at the first
    // crossing beside the peak.
    SetProfile(0, [](int i) { return MainTriangle(i) + std::max(0.0f, 60.0f - 3.0f * std::abs(i - 1800)); });
    EXPECT_NEAR(doc.GetClipWidth(0, 500), (1803 - 1570) / 18.0f, 1e-4f); // right crossing 1803.33 in the lobe
    // Level 13.5 is crossed 46.5 / 3 = 15.5 points beyond the lobe centre, at 1815.5, which
    // truncates to 1815.
    EXPECT_NEAR(doc.GetClipWidth(0, 135), (1815 - 1533) / 18.0f, 1e-4f);
    EXPECT_NEAR(doc.GetClipWidth(0, 700), (1650 - 1590) / 18.0f, 1e-4f); // lobe peak 60 under level 70
}

TEST_F(ProfileAnalysis, AProfileThatNeverFallsToTheLevelOnOneSideHasNoWidth)
{
    // The first two shapes hold 60 counts on one side, above the 50 count level, so that side has
    // no crossing. A width needs one on both sides; the remaining shapes have no accepted peak at
    // all.
    const std::function<float(int)> shapes[] = {
        [](int i) { return i < kMiddle ? MainTriangle(i) : std::max(60.0f, MainTriangle(i)); },
        [](int i) { return i > kMiddle ? MainTriangle(i) : std::max(60.0f, MainTriangle(i)); },
        [](int) { return 5.0f; },  // flat: peak at index 0
        [](int) { return 0.0f; },
        [](int i) { return i == 3235 ? 100.0f : 0.0f; }, // within the last ten points
    };
    for (const auto& shape : shapes) {
        SetProfile(0, shape);
        EXPECT_EQ(doc.GetClipWidth(0, 500), 0.0f);
        EXPECT_EQ(doc.GetNumericalAperture(0, 500), 0.0f);
    }
    EXPECT_EQ(doc.GetPeakValue(0), 0.0f);
    // The last shape in the loop leaves its mark here: the refused peak has value 0 but its index
    // is stored, so a nonzero index does not prove that a peak was found.
    EXPECT_EQ(doc.m_peakIndex[0], 3235);

    // A peak index left over from a longer profile.
    SetProfile(0, MainTriangle);
    // Only the count changes, so the stored index 1620 now lies past the end of the profile. The
    // width must be refused before that index is used.
    doc.m_pointCount[0] = 1000;
    EXPECT_EQ(doc.GetClipWidth(0, 500), 0.0f);
}

TEST_F(ProfileAnalysis, NumericalApertureIsTheSineOfTheHalfWidth)
{
    // Half of 180 counts is reached 90 points either side of the centre: 180 steps of 1/18 degree
    // make 10 degrees, and the sine of 5 degrees is 0.0871557.
    SetProfile(0, [](int i) { return Triangle(i, kMiddle, 180.0f); });
    ASSERT_NEAR(doc.GetClipWidth(0, 500), 10.0f, 1e-4f);
    EXPECT_NEAR(doc.GetNumericalAperture(0, 500), 0.0871557f, 1e-6f);
}

TEST_F(ProfileAnalysis, WidthRatioNeedsPerpendicularAxesAndTwoWidths)
{
    SetProfile(0, [](int i) { return Triangle(i, kMiddle, 180.0f); }); // 10 degrees at 50 %
    SetProfile(1, [](int i) { return Triangle(i, 1500, 90.0f); });     // 5 degrees
    // Two valid widths are not enough: the ratio is also tied to the scan mode, which is 0 here
    // and 2 below, where 10 degrees over 5 gives 2.
    doc.m_settings.scanMode = 0;
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f);
    doc.m_settings.scanMode = 2;
    EXPECT_NEAR(doc.GetWidthRatio(500), 2.0f, 1e-4f);
    // A zero width on axis 1 would be the divisor, so the ratio is reported as 0 instead of
    // infinity.
    SetProfile(1, [](int) { return 0.0f; });
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f);
    SetProfile(1, MainTriangle);
    doc.m_pointCount[1] = 0;
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f);
}

TEST_F(ProfileAnalysis, AngleTablesAndIndexSearchesKeepTheirUnitConventions)
{
    EXPECT_EQ(doc.GetAngleRange(2), 1.5707964f);
    EXPECT_EQ(doc.GetAngleRange(0), 90.0f);
    EXPECT_NEAR(doc.GetTheta(1800, 0), 10.0f, 1e-5f);
    EXPECT_NEAR(doc.GetTheta(1800, 1), 10.0f, 1e-5f);
    EXPECT_NEAR(doc.GetTheta(1800, 2), 10.0 * kPi / 180.0, 1e-7);
    EXPECT_EQ(doc.GetTheta(kPoints, 0), 0.0f);
    EXPECT_EQ(doc.GetTheta(-1, 0), 0.0f);

    // The unit codes differ between lookups. GetTheta returns degrees for codes 0 and 1 and
    // radians for 2, while FindThetaIndex takes an angle in degrees only for code 1 and reads 0
    // and 2 as radians. Passing one code on to the other call unchanged can therefore mix units.
    // Ten degrees is 180 points past the middle, index 1800.
    EXPECT_EQ(doc.FindThetaIndex(10.0f, 1), 1800);                          // degrees
    EXPECT_EQ(doc.FindThetaIndex(static_cast<float>(10.0 * kPi / 180), 0), 1800); // radians
    EXPECT_EQ(doc.FindThetaIndex(10.0f, 2), 3240);                          // 10 rad: beyond the table
    EXPECT_EQ(doc.FindThetaIndex(-100.0f, 1), 0);
    // NaN ends at the last index, like an angle beyond the table, so the result remains a valid
    // index.
    EXPECT_EQ(doc.FindThetaIndex(kNaN, 1), 3240);
    EXPECT_EQ(doc.FindAxisThetaIndex(10.0f, 1, 1), 1800);

    doc.SetPhi(30.0f);
    // Axis 1 stands 90 degrees from axis 0: 30 - 90 = -60.
    EXPECT_EQ(doc.GetPhi(1, 0), -60.0f);
    EXPECT_NEAR(doc.GetPhi(0, 2), kPi / 6.0, 1e-7);
    EXPECT_EQ(doc.GetThetaTable(), doc.m_theta.get());
    EXPECT_EQ(doc.GetAxisThetaTable(1), doc.m_theta.get());
}

TEST_F(ProfileAnalysis, CrossSectionModeWorksOnTheAxisTableOverItsPointCount)
{
    doc.m_crossSectionMode = 1;
    // The axis table holds radians and need not be evenly spaced like the common one. The arrays
    // are filled directly, so only the first five entries count and the peak search is not run by
    // the test.
    const float theta[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
    const float values[] = {0.0f, 10.0f, 30.0f, 10.0f, 0.0f};
    std::copy(std::begin(theta), std::end(theta), doc.m_axisTheta[1].get());
    std::copy(std::begin(values), std::end(values), doc.m_profile[1].get());
    doc.m_pointCount[1] = 5;
    doc.m_settings.units = 1;

    EXPECT_EQ(doc.GetAxisThetaTable(1), doc.m_axisTheta[1].get());
    EXPECT_NEAR(doc.GetAxisTheta(3, 0, 1), 0.1f * 57.29578f, 1e-4f);
    EXPECT_EQ(doc.GetAxisTheta(5, 0, 1), 0.0f); // beyond its point count
    // 0.05 lies between points 2 and 3 and gives the upper one. An angle past the end gives index
    // 4, the last of the five points in use, not the last entry of the whole table.
    EXPECT_EQ(doc.FindAxisThetaIndex(0.05f, 0, 1), 3);
    EXPECT_EQ(doc.FindAxisThetaIndex(1.0f, 0, 1), 4);
    // The angle is passed in degrees although the table is in radians. Halfway between the samples
    // 30 and 10 the interpolated value is 20.
    EXPECT_NEAR(doc.GetValueAt(1, 0.05f * 57.29578f), 20.0f, 1e-3f);
    EXPECT_EQ(doc.GetValueAt(1, 0.21f * 57.29578f), 0.0f);
    EXPECT_NEAR(doc.GetPeakAngle(1), 0.0f, 1e-6f);

    // An axis without points must give a null profile and zeros everywhere, even though the arrays
    // still hold the old samples.
    doc.m_pointCount[1] = 0;
    EXPECT_EQ(doc.GetProfile(1), nullptr);
    EXPECT_EQ(doc.FindAxisThetaIndex(0.05f, 0, 1), 0);
    EXPECT_EQ(doc.GetValueAt(1, 0.0f), 0.0f);
    EXPECT_EQ(doc.GetPeakAngle(1), 0.0f);
    EXPECT_EQ(doc.GetCentroidAngle(1), 0.0f);
    EXPECT_EQ(doc.GetClipWidth(1, 500), 0.0f);
}

TEST_F(ProfileAnalysis, ValueAtAnAngleInEveryDisplayUnit)
{
    SetProfile(0, MainTriangle);
    doc.m_calibration = 2.0f;
    const float onGrid = doc.GetTheta(1610, 0);                                // 90 counts
    const float between = (doc.GetTheta(1610, 0) + doc.GetTheta(1611, 0)) / 2; // 90.5 counts
    // For 90 counts: code 0 divides by the full scale of 255, code 1 leaves counts, code 2
    // multiplies by the calibration of 2 to 180, and code 3 gives 10 log10(90) = 19.54 dB.
    const struct {
        WORD units;
        float atGrid;
        float atMiddle;
    } cases[] = {
        {0, 90.0f / 255, 90.5f / 255},
        {1, 90.0f, 90.5f},
        {2, 180.0f, 181.0f},
        {3, 19.5424251f, 19.5665716f},
        {7, 90.0f / 255, 90.5f / 255}, // unknown units: relative
    };
    for (const auto& c : cases) {
        doc.m_settings.units = c.units;
        EXPECT_NEAR(doc.GetValueAt(0, onGrid), c.atGrid, 1e-3f * c.atGrid) << c.units;
        EXPECT_NEAR(doc.GetValueAt(0, between), c.atMiddle, 1e-3f * c.atMiddle) << c.units;
        for (const float outside : {-90.01f, 90.01f, kNaN}) {
            EXPECT_EQ(doc.GetValueAt(0, outside), 0.0f) << c.units << " at " << outside;
        }
    }
}

TEST_F(ProfileAnalysis, ValueAtTheEdgesAndOnBadSamples)
{
    SetProfile(0, [](int i) { return i == 0 ? 7.0f : i == 3240 ? 9.0f : i == 1000 ? kNaN : 1.0f; });
    doc.m_settings.units = 1;
    EXPECT_FLOAT_EQ(doc.GetValueAt(0, -90.0f), 7.0f);
    // One float step inside the first point already goes through interpolation, so this covers the
    // first interval as well as the exact edge.
    EXPECT_NEAR(doc.GetValueAt(0, std::nextafter(-90.0f, 0.0f)), 7.0f, 1e-3f);
    EXPECT_FLOAT_EQ(doc.GetValueAt(0, 90.0f), 9.0f);
    EXPECT_EQ(doc.GetValueAt(0, doc.GetTheta(1000, 0)), 0.0f);
    doc.m_settings.units = 3;
    // 10 log10(1) is 0, so this zero is a genuine level and cannot be told from the 0 returned for
    // a bad sample.
    EXPECT_EQ(doc.GetValueAt(0, 0.0f), 0.0f); // 1 count
}

TEST_F(ProfileAnalysis, CentroidAngleIsTheTrapezoidMeanAboveTheNoisePeak)
{
    SetProfile(0, MainTriangle);
    EXPECT_NEAR(doc.GetCentroidAngle(0), 0.0f, 1e-4f);

    SetProfile(0, [](int i) { return Triangle(i, kMiddle + 90, 100.0f); });
    EXPECT_NEAR(doc.GetCentroidAngle(0), 5.0f, 1e-3f);

    // A pedestal of 3 counts over the whole range pulls the centroid towards 0 until the noise
    // peak threshold excludes it.
    SetProfile(0, [](int i) { return std::max(3.0f, Triangle(i, kMiddle + 900, 100.0f)); });
    // The pedestal weighs about as much as the triangle and is centred on 0, so the mean lands
    // near 25 degrees. A threshold of 3.5 drops the pedestal and leaves the triangle's centre, 900
    // / 18 = 50 degrees.
    EXPECT_LT(doc.GetCentroidAngle(0), 40.0f);
    doc.m_settings.noisePeak[0] = 3.5f;
    EXPECT_NEAR(doc.GetCentroidAngle(0), 50.0f, 1e-3f);

    // With the threshold above the peak no weight is left, and the answer is 0 instead of a
    // division by zero.
    doc.m_settings.noisePeak[0] = 200.0f;
    EXPECT_EQ(doc.GetCentroidAngle(0), 0.0f);
}

TEST(ComputeCentroid, NeedsTwoPointsAndWeight)
{
    const float p[] = {1.0f, 1.0f};
    const float theta[] = {0.5f, 0.7f};
    float result = -1.0f;
    EXPECT_FALSE(CBrimlow32Doc::ComputeCentroid(p, theta, 1, 0.0f, &result));
    EXPECT_EQ(result, 0.0f);
    EXPECT_TRUE(CBrimlow32Doc::ComputeCentroid(p, theta, 2, 0.0f, &result));
    EXPECT_NEAR(result, 0.6f, 1e-6f);
    const float zeros[] = {0.0f, 0.0f};
    EXPECT_FALSE(CBrimlow32Doc::ComputeCentroid(zeros, theta, 2, 0.0f, &result));
    EXPECT_EQ(result, 0.0f);
}

TEST_F(ProfileAnalysis, CalibrationFollowsTheCurrentGainAndKeepsItsValueWithoutTotalPower)
{
    doc.m_settings.referencePower = 1.0f;
    doc.m_settings.totalPower = 43.8244f;
    doc.m_settings.totalPowerGain = 30;
    doc.m_settings.gain = 0;
    doc.UpdateCalibration();
    EXPECT_NEAR(doc.GetCalibration(), 1.0f, 1e-6f);
    // A gain 20 dB higher makes the factor ten times smaller, so the calibration must be updated
    // after each change of gain.
    doc.m_settings.gain = 20;
    doc.UpdateCalibration();
    EXPECT_NEAR(doc.GetCalibration(), 0.1f, 1e-7f);
    // Going back to gain 0 would give 1 again. Without a total power the update leaves the earlier
    // 0.1 in place.
    doc.m_settings.totalPower = 0.0f;
    doc.m_settings.gain = 0;
    doc.UpdateCalibration();
    EXPECT_NEAR(doc.GetCalibration(), 0.1f, 1e-7f);
}

TEST_F(ProfileAnalysis, LoadedProfilesHaveTheirPeaksFound)
{
    for (int i = 0; i < kPoints; ++i) {
        // Shifting the argument by 40 moves the peak to index 1660. Only the raw scan is filled,
        // so the peak shows that ProcessScans carried it into the profile.
        doc.m_rawScan[1][i] = MainTriangle(i - 40);
    }
    doc.m_rawCount[1] = kPoints;
    doc.m_loading = 1;
    doc.ProcessScans();
    EXPECT_EQ(doc.GetPeakValue(1), 100.0f);
    EXPECT_EQ(doc.m_peakIndex[1], kMiddle + 40);
}

// A Gaussian far field 204 exp(-2 theta^2 / theta0^2) of theta0 = 5 degrees at 1310 nm.
class GaussianFarField : public ProfileAnalysis {
protected:
    static constexpr double kTheta0 = 5.0 * kPi / 180.0;
    static constexpr double kWavelengthMicrometres = 1.31;

    GaussianFarField()
    {
        doc.m_settings.mfdMode = 1;
        doc.m_settings.wavelength = 1310.0f;
        doc.m_settings.angularLimit = 40.0f;
        SetProfile(0, [this](int i) {
            const double theta = doc.m_theta[i];
            return static_cast<float>(204.0 * std::exp(-2.0 * theta * theta / (kTheta0 * kTheta0)));
        });
    }

    // The diameter of the Gaussian beam whose far field has this theta0: 2 * 1.31 / (pi *
    // 0.08727), about 9.56 micrometres. The wavelength setting is in nanometres, hence 1310 there
    // and 1.31 here.
    static double Diameter() { return 2.0 * kWavelengthMicrometres / (kPi * kTheta0); }
};

TEST_F(GaussianFarField, GivesTheBeamDiameterAndAreaInMfdModeOnly)
{
    EXPECT_NEAR(doc.GetMfd(0), Diameter(), 0.01 * Diameter());
    const double area = kPi * Diameter() * Diameter() / 4.0;
    EXPECT_NEAR(doc.GetEffectiveArea(0), area, 0.02 * area);
    EXPECT_EQ(doc.GetMfd(1), 0.0f); // an empty axis
    EXPECT_EQ(doc.GetEffectiveArea(1), 0.0f);

    doc.m_settings.mfdMode = 0;
    EXPECT_EQ(doc.GetMfd(0), 0.0f);
    EXPECT_EQ(doc.GetEffectiveArea(0), 0.0f);
}

TEST_F(GaussianFarField, AnAngularLimitWithoutTwoSamplesGivesNothing)
{
    // NaN fails every ordered comparison, so it needs the same refusal as a limit that is zero or
    // negative.
    for (const float limit : {0.0f, -5.0f, kNaN}) {
        doc.m_settings.angularLimit = limit;
        EXPECT_EQ(doc.GetMfd(0), 0.0f) << limit;
        EXPECT_EQ(doc.GetEffectiveArea(0), 0.0f) << limit;
    }
    // Only the folded sample at 0 lies within a limit below one step of 1/18 degree.
    doc.m_settings.angularLimit = 0.03f;
    EXPECT_EQ(doc.GetEffectiveArea(0), 0.0f);
}

TEST_F(GaussianFarField, BadSamplesGiveDefinedResults)
{
    // Point 1700 is about 4.4 degrees off axis, inside the angular limit and outside the
    // half-height crossing near 1673, so the integrals and the width both have to cope with it.
    // The peak was found before the sample was spoiled.
    doc.m_profile[0][1700] = kNaN;
    for (const float value :
         {doc.GetMfd(0), doc.GetEffectiveArea(0), doc.GetCentroidAngle(0), doc.GetClipWidth(0, 500),
          doc.GetValueAt(0, doc.GetTheta(1700, 0)), doc.GetPeakAngle(0)}) {
        EXPECT_TRUE(std::isfinite(value)) << value;
    }
    SetProfile(0, [](int) { return 0.0f; });
    EXPECT_EQ(doc.GetMfd(0), 0.0f);
    EXPECT_EQ(doc.GetEffectiveArea(0), 0.0f);
    SetProfile(0, [](int i) { return i == kMiddle ? 3.5f : 0.0f; }); // below the foldable peak
    EXPECT_EQ(doc.GetEffectiveArea(0), 0.0f);
}

} // namespace
