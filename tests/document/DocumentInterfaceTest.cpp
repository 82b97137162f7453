/*
 * Calls the document through its base class interface, so that virtual dispatch picks the answers.
 * A plain document shows the base defaults, and the measurement document is tested empty, loaded
 * with two synthetic Gaussians, and through its settings and acquisition calls. One helper asks
 * the per-axis getters for an axis that must yield nothing, and serves both classes. The loaded
 * case depends on a setup order: mode and angles first, then profile and point count, then the
 * peak search.
 */
#include "document/BrimlowDoc.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/PlainTavDoc.h"
#include "support/ScriptedMessageBox.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>

namespace {

constexpr float kHalfPi = 1.5707964f;
// The first index past the two real axes, 0 and 1.
constexpr WORD kNoAxis = 2;

class DocumentInterface : public ::testing::Test {
protected:
    DocumentInterface() { InstallStringTable(); }

    // A perpendicular measurement: a Gaussian on each axis, axis 1 twice as wide.
    void LoadMeasurement()
    {
        measured.m_settings.scanMode = kScanModePerpendicular;
        measured.m_settings.phi = 30.0f;
        // Sets the azimuth that GetPhi is later asked for: 30 degrees on axis 0 and 30 - 90 = -60
        // on axis 1.
        measured.SetPhi(30.0f);
        measured.m_settings.totalPower = 2.5f;
        measured.m_settings.referencePower = 1.5f;
        measured.m_settings.units = 1;
        for (WORD axis = 0; axis < 2; ++axis) {
            const float width = axis == 0 ? 0.1f : 0.2f;
            for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
                // Reads the theta table the document already holds after construction; nothing in
                // this fixture fills it.
                const float theta = measured.m_theta[i];
                // Falls to 1/e of the peak at theta = width. At half height the full width is 2 *
                // width * sqrt(ln 2), about 9.5 degrees on axis 0 and 19.1 on axis 1.
                measured.m_profile[axis][i] = 200.0f * std::exp(-theta * theta / (width * width));
            }
            measured.m_pointCount[axis] = CBrimlow32Doc::kProfilePoints;
            // Must follow the profile and its point count, because the peak is searched for in
            // that data.
            measured.FindAxisPeak(axis);
        }
        // Axis 1 is chosen so that the peak irradiance can be compared with that axis's peak.
        measured.m_selectedAxis = 1;
    }

    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    CBrimlow32Doc measured;
};

// Every per-axis getter of the interface, asked for one axis.
void ExpectNothingForAxis(CTavDoc& doc, WORD axis)
{
    SCOPED_TRACE(axis);
    EXPECT_EQ(doc.GetCentroidAngle(axis), 0.0f);
    EXPECT_EQ(doc.GetPointCount(axis), 0);
    EXPECT_EQ(doc.GetNominalPointCount(axis), 0);
    EXPECT_EQ(doc.GetProfile(axis), nullptr);
    EXPECT_EQ(doc.GetPlotPointCount(axis), 0);
    EXPECT_EQ(doc.GetPlotNominalPointCount(axis), 0);
    EXPECT_EQ(doc.GetClipWidth(axis, 500), 0.0f);
    EXPECT_EQ(doc.GetPeakAngle(axis), 0.0f);
    EXPECT_EQ(doc.GetPeakValue(axis), 0.0f);
    EXPECT_EQ(doc.GetPhi(axis, 1), 0.0f);
    EXPECT_EQ(doc.GetAxisTheta(10, 1, axis), 0.0f);
    EXPECT_EQ(doc.FindAxisThetaIndex(0.0f, 1, axis), 0);
    EXPECT_EQ(doc.GetAxisThetaTable(axis), nullptr);
    EXPECT_EQ(doc.GetValueAt(axis, 0.0f), 0.0f);
    EXPECT_EQ(doc.GetMfd(axis), 0.0f);
    EXPECT_EQ(doc.GetNumericalAperture(axis, 500), 0.0f);
    EXPECT_EQ(doc.GetEffectiveArea(axis), 0.0f);
}

} // namespace

TEST_F(DocumentInterface, TheBaseAnswersItsFixedDefaults)
{
    PlainTavDoc plain;
    CTavDoc& doc = plain;
    int nTheta = -1;
    int nScans = -1;
    float* grid = nullptr;
    // One pointer can serve for all three grids because the base refuses the request, so there is
    // nothing to free.
    EXPECT_FALSE(doc.Make3DGrid(1, &nTheta, &nScans, &grid, &grid, &grid));
    EXPECT_FALSE(doc.SupportsPowerView());
    EXPECT_FALSE(doc.Supports3DViews());
    EXPECT_EQ(doc.GetMaxUpdateRate(), 0);
    EXPECT_EQ(doc.RunAutoGain(), 0);
    EXPECT_FALSE(doc.CheckCard());
    EXPECT_EQ(doc.GetAverages(), 0);
    EXPECT_EQ(doc.GetSmoothing(), 0);
    EXPECT_FALSE(doc.IsPerpendicular());
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f);
    EXPECT_EQ(doc.GetPeakIrradiance(), 0.0f);
    EXPECT_EQ(doc.GetZeroLevel(), 0.0f);
    EXPECT_EQ(doc.GetScanMode(), 0);
    EXPECT_EQ(doc.GetAngleRange(2), 90.0f) << "the base answers degrees even for radians";
    EXPECT_EQ(doc.GetTheta(0, 2), 0.0f);
    EXPECT_EQ(doc.FindThetaIndex(0.0f, 1), 0);
    EXPECT_EQ(doc.GetThetaTable(), nullptr);
    EXPECT_EQ(doc.GetPowerInCone(), nullptr);
    // Starting from 7 shows that the call writes zeros instead of leaving its outputs untouched.
    float theta = 7.0f;
    float phi = 7.0f;
    doc.GetCentroidAngles(&theta, &phi);
    EXPECT_EQ(theta, 0.0f);
    EXPECT_EQ(phi, 0.0f);
    EXPECT_FALSE(doc.IsCrossSectionMode());
    EXPECT_EQ(doc.GetPowerVsAngle(), nullptr);
    EXPECT_EQ(doc.GetPowerVsAngleCount(), 0);
    EXPECT_EQ(doc.GetTotalPower(), 0.0f);
    EXPECT_EQ(doc.GetReferencePower(), 0.0f);
    EXPECT_EQ(doc.GetUnits(), 0);
    EXPECT_EQ(doc.GetReferenceUnitText(), nullptr);
    EXPECT_EQ(doc.GetCalibration(), 0.0f);
    EXPECT_FALSE(doc.IsMfdMode());
    // Unlike most defaults here, export, save and load report success, even with a null archive.
    EXPECT_TRUE(doc.ExportAscii("any.asc"));
    EXPECT_TRUE(doc.SaveData(nullptr));
    EXPECT_EQ(doc.LoadData(nullptr), 1);
    // The base has no axes at all, so 0 and 1 must answer like the out-of-range 2.
    for (WORD axis = 0; axis < 3; ++axis) {
        ExpectNothingForAxis(doc, axis);
    }
}

TEST_F(DocumentInterface, AnEmptyMeasurementDocumentAnswersThroughTheBase)
{
    CTavDoc& doc = measured;
    EXPECT_TRUE(doc.SupportsPowerView());
    EXPECT_TRUE(doc.Supports3DViews());
    EXPECT_EQ(doc.GetMaxUpdateRate(), 5);
    EXPECT_FALSE(doc.CheckCard()) << "no instrument is ever opened";
    EXPECT_EQ(doc.GetAverages(), 1);
    EXPECT_EQ(doc.GetSmoothing(), 1);
    EXPECT_EQ(doc.GetScanMode(), 0);
    EXPECT_FALSE(doc.IsPerpendicular());
    // The measurement document honours the unit code, answering pi/2 for 2, where the base gives
    // 90 for the same code.
    EXPECT_EQ(doc.GetAngleRange(2), kHalfPi);
    EXPECT_EQ(doc.GetAngleRange(1), 90.0f);
    EXPECT_EQ(doc.GetTheta(0, 2), -kHalfPi);
    EXPECT_EQ(doc.GetTheta(0, 0), -90.0f);
    EXPECT_NE(doc.GetThetaTable(), nullptr);
    EXPECT_STREQ(doc.GetReferenceUnitText(), "mW");
    EXPECT_EQ(doc.GetReferencePower(), 1.0f);
    EXPECT_EQ(doc.GetTotalPower(), 0.0f);
    EXPECT_FALSE(doc.IsMfdMode());
    EXPECT_FALSE(doc.IsCrossSectionMode());
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f);
    EXPECT_EQ(doc.GetPeakIrradiance(), 0.0f);
    EXPECT_EQ(doc.GetPowerVsAngleCount(), 91) << "until the first 3D computation";
    EXPECT_NE(doc.GetPowerVsAngle(), nullptr);
    EXPECT_NE(doc.GetPowerInCone(), nullptr);
    float theta = 7.0f;
    float phi = 7.0f;
    doc.GetCentroidAngles(&theta, &phi);
    EXPECT_EQ(theta, 0.0f);
    EXPECT_EQ(phi, 0.0f);
    int nTheta = 0;
    int nScans = 0;
    float* gridTheta = nullptr;
    float* gridPhi = nullptr;
    float* values = nullptr;
    ASSERT_TRUE(doc.Make3DGrid(2, &nTheta, &nScans, &gridTheta, &gridPhi, &values));
    // The three arrays pass to the caller, who must release them with delete[]. They are wrapped
    // straight after the ASSERT so that they are freed however the test ends.
    const std::unique_ptr<float[]> owned[] = {std::unique_ptr<float[]>(gridTheta), std::unique_ptr<float[]>(gridPhi),
                                              std::unique_ptr<float[]>(values)};
    EXPECT_EQ(nScans, 11) << "N + 1 azimuth scans";
    EXPECT_EQ(gridTheta[0], -90.0f);
    // Real axes without data give zero widths, rather than a result computed from an empty
    // profile.
    for (WORD axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(doc.GetClipWidth(axis, 500), 0.0f);
        EXPECT_EQ(doc.GetPlotNominalPointCount(axis), 0);
    }
    ExpectNothingForAxis(doc, kNoAxis);
}

TEST_F(DocumentInterface, ALoadedMeasurementAnswersWithItsConventions)
{
    LoadMeasurement();
    CTavDoc& doc = measured;
    EXPECT_TRUE(doc.IsPerpendicular());
    EXPECT_EQ(doc.GetScanMode(), 2);
    EXPECT_EQ(doc.GetUnits(), 1);
    EXPECT_EQ(doc.GetTotalPower(), 2.5f);
    EXPECT_EQ(doc.GetReferencePower(), 1.5f);

    EXPECT_EQ(doc.GetPointCount(0), CBrimlow32Doc::kProfilePoints);
    EXPECT_EQ(doc.GetPlotPointCount(1), CBrimlow32Doc::kProfilePoints);
    EXPECT_EQ(doc.GetPlotNominalPointCount(0), 0);
    // The very pointer is compared: the getter hands out the document's own buffer, not a copy, so
    // the caller must not free it.
    EXPECT_EQ(doc.GetProfile(1), measured.m_profile[1].get());
    EXPECT_FLOAT_EQ(doc.GetPeakValue(0), 200.0f);
    EXPECT_EQ(doc.GetPeakIrradiance(), doc.GetPeakValue(1)) << "the peak of the selected axis";
    EXPECT_NEAR(doc.GetPeakAngle(0), 0.0f, 1e-5f);
    EXPECT_NEAR(doc.GetCentroidAngle(1), 0.0f, 1e-3f);

    // Angle units: 2 is radians, anything else degrees; the index searches take 1 as degrees.
    EXPECT_FLOAT_EQ(doc.GetPhi(0, 1), 30.0f);
    EXPECT_FLOAT_EQ(doc.GetPhi(0, 2), 30.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(doc.GetPhi(1, 0), -60.0f);
    // Zero degrees is the middle of 3241 points, index 1620. With 18 points per degree the table
    // runs from -90 at index 0 to 90 at 3240.
    EXPECT_EQ(doc.FindThetaIndex(0.0f, 1), 1620);
    EXPECT_EQ(doc.FindThetaIndex(0.0f, 2), 1620);
    EXPECT_EQ(doc.FindThetaIndex(1.0f, 1), 1638) << "1 degree is 18 points from the middle";
    // 57.3 degrees times 18 is about 1031.3 points, which lies between indexes 2651 and 2652; the
    // upper one is expected.
    EXPECT_EQ(doc.FindThetaIndex(1.0f, 0), 2652) << "1 radian is 57.3 degrees";
    // An angle beyond the table gives the last index instead of running past the end.
    EXPECT_EQ(doc.FindThetaIndex(100.0f, 1), 3240);
    EXPECT_FLOAT_EQ(doc.GetAxisTheta(1620, 1, 0), 0.0f);

    // Clip levels in tenths of a percent: a lower level is wider, and axis 1 is twice as wide.
    const float half = doc.GetClipWidth(0, 500);
    const float low = doc.GetClipWidth(0, 135);
    EXPECT_GT(half, 0.0f);
    EXPECT_GT(low, half);
    // The tolerances leave room for the spacing of the table points, since the widths come from
    // sampled curves.
    EXPECT_NEAR(doc.GetClipWidth(1, 500) / half, 2.0f, 0.05f);
    EXPECT_NEAR(doc.GetWidthRatio(500), 0.5f, 0.02f);
    // The aperture is the sine of half the clip width. The width is in degrees, so pi / 360 halves
    // it and converts to radians in one step.
    EXPECT_FLOAT_EQ(doc.GetNumericalAperture(0, 500), std::sin(half * 3.14159265f / 360.0f));
    EXPECT_FLOAT_EQ(doc.GetValueAt(0, 0.0f), 200.0f) << "counts";

    // Comes after the ratio check above, which needs perpendicular mode. The profiles stay loaded,
    // so the zero is due to the mode and not to missing data.
    measured.m_settings.scanMode = kScanModeSingleAxis;
    EXPECT_EQ(doc.GetWidthRatio(500), 0.0f) << "no ratio in single-axis mode";
    measured.m_settings.mfdMode = 1; // the fibre results answer per axis only in MFD mode
    ExpectNothingForAxis(doc, kNoAxis);
    // The largest WORD, to show that the axis check covers the whole range above 1 and not just
    // the next index.
    ExpectNothingForAxis(doc, 0xFFFF);
}

TEST_F(DocumentInterface, SettingsReachedThroughTheInterfaceAreTheDocumentsOwn)
{
    CTavDoc& doc = measured;
    // Goes both ways: values set through the interface are read from the fields, then fields set
    // directly are read through the interface.
    doc.SetAverages(8);
    doc.SetSmoothing(5);
    EXPECT_EQ(measured.m_settings.averages, 8u);
    EXPECT_EQ(measured.m_settings.smoothing, 5u);
    EXPECT_EQ(doc.GetAverages(), 8);
    EXPECT_EQ(doc.GetSmoothing(), 5);
    measured.m_settings.mfdMode = 1;
    measured.m_crossSectionMode = 1;
    EXPECT_TRUE(doc.IsMfdMode());
    EXPECT_TRUE(doc.IsCrossSectionMode());
}

TEST_F(DocumentInterface, AcquisitionAndCollectionOfTheMeasurementDocumentStayIdle)
{
    ScriptedMessageBox boxes;
    CTavDoc& doc = measured;
    doc.OnFirstIdle();
    doc.SetGlobalCollect(TRUE);
    // The card flag is raised just for the SetCollect call and cleared before the acquisition
    // calls that follow.
    measured.m_cardPresent = 1;
    doc.SetCollect(TRUE);
    EXPECT_FALSE(doc.IsCollecting()) << "collection is never switched on in this edition, even with a card";
    measured.m_cardPresent = 0;
    doc.DoDataAcquisition();
    EXPECT_EQ(doc.PollAcquisition(0, 0), 0);
    doc.ResetDaq();
    doc.OnThreadScanDone(0);
    EXPECT_FALSE(doc.IsModified());
    // No box so far, so the single one counted below must come from RunAutoGain.
    EXPECT_TRUE(boxes.shown.empty());

    // Automatic gain is the one call here that reports to the user: it returns -5, shows one box,
    // and leaves the gain at 0 and notices enabled.
    EXPECT_EQ(doc.RunAutoGain(), -5);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Data Acquisition Error");
    EXPECT_EQ(measured.GetGain(), 0);
    EXPECT_TRUE(doc.GetNoticesEnabled());
    for (WORD axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(doc.GetNominalPointCount(axis), 0) << "not overridden";
    }
    EXPECT_EQ(doc.GetZeroLevel(), 0.0f);
}
