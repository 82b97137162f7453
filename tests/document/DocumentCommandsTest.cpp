/*
 * Runs menu commands on a document and checks what follows: settings, arrays, hints to views,
 * boxes shown and files written. DocumentCommands puts the document between a fake main frame and
 * a view that records hints, with message boxes answered from a script; SaveAs adds a scripted
 * file dialog. Measure fills the document with a known beam. ShownData copies the state before a
 * display mode is entered, and ExpectSame compares it after leaving. Commands that open dialogs
 * are also checked for the suspend count, because a pause left behind would keep collection
 * stopped.
 */
#include "BeamSet.h"
#include "document/BrimlowDoc.h"
#include "document/HintRecorder.h"
#include "document/dialogs/CrossSectionsDlg.h"
#include "document/dialogs/ReplayDlg.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "win32/HelpCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using farfield_test::MakeEllipticalBeam;

constexpr int kPoints = CBrimlow32Doc::kProfilePoints;

// What the display modes replace and must give back.
struct ShownData {
    std::vector<float> profile[2];
    std::vector<float> axisTheta[2];
    WORD pointCount[2];
    float noisePeak[2];
    float phi[2];
    std::uint32_t scanMode;
    float peak[2];

    // Takes copies, since the display modes overwrite what these getters return. A profile is
    // copied at its current length, the angle table at kPoints.
    static ShownData Of(CBrimlow32Doc& doc)
    {
        ShownData data{};
        for (WORD axis = 0; axis < 2; ++axis) {
            data.profile[axis].assign(doc.GetProfile(axis), doc.GetProfile(axis) + doc.GetPointCount(axis));
            data.axisTheta[axis].assign(doc.GetAxisThetaTable(axis), doc.GetAxisThetaTable(axis) + kPoints);
            data.pointCount[axis] = doc.GetPointCount(axis);
            data.noisePeak[axis] = doc.m_settings.noisePeak[axis];
            data.phi[axis] = doc.m_phi[axis];
            data.peak[axis] = doc.GetPeakValue(axis);
        }
        data.scanMode = doc.m_settings.scanMode;
        return data;
    }
};

void ExpectSame(const ShownData& before, const ShownData& after)
{
    // Floats are compared exactly, so saved values must come back as they were, not recomputed
    // approximately. The point count is held against kPoints rather than the earlier count:
    // leaving a mode has to end with a full profile.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(after.pointCount[axis], kPoints);
        EXPECT_EQ(after.profile[axis], before.profile[axis]) << axis;
        EXPECT_EQ(after.axisTheta[axis], before.axisTheta[axis]) << axis;
        EXPECT_EQ(after.noisePeak[axis], before.noisePeak[axis]);
        EXPECT_EQ(after.phi[axis], before.phi[axis]);
        EXPECT_EQ(after.peak[axis], before.peak[axis]);
    }
    EXPECT_EQ(after.scanMode, before.scanMode);
}

// Asks the document for an item's state the way an opening menu does. With TRUE, an item that has
// no handler comes back disabled.
CCmdUI StateOf(CBrimlow32Doc& doc, UINT id)
{
    CCmdUI state(id);
    state.DoUpdate(&doc, TRUE);
    return state;
}

class DocumentCommands : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME into a temporary folder so that settings stored there do not mix with
    // the user's own.
    DocumentCommands()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        // The document is a member of the fixture and must not delete itself when it is closed or
        // loses its last view.
        doc.m_bAutoDelete = FALSE;
        frame.activeDocument = &doc;
        doc.AddView(&view);
    }
    ~DocumentCommands() override
    {
        // The view is declared after the document and so destroyed first; detaching it here keeps
        // the document from holding a dead pointer.
        doc.RemoveView(&view);
        DeleteLeftWidgets();
    }

    // A measured elliptical beam on both axes and in a 3D set of n + 1 scans, each scan with a
    // noise peak of its own.
    void Measure(int n)
    {
        document_test::FillBeamSet(doc, n, MakeEllipticalBeam(0.0, 0.0, 0.4, 0.1, 0.06));
        ASSERT_TRUE(doc.Compute3DCentroid());
        doc.PowerInCone();
        doc.m_settings.has3DData = 1;
        doc.m_settings.phi = 30.0f;
        doc.SetPhi(30.0f);
        doc.m_settings.scanMode = kScanModePerpendicular;
        // Scan k gets k / 4, so the scan shown can be told from its noise peak: scan 5 has 1.25.
        for (int k = 0; k <= n; ++k) {
            doc.m_scanNoisePeaks[k] = 0.25f * static_cast<float>(k);
        }
        for (WORD axis = 0; axis < 2; ++axis) {
            for (int i = 0; i < kPoints; ++i) {
                // Multipliers 3 and 4 make the two axes differ, so a swap or a half-done restore
                // would show. The values stay below 200.
                doc.m_profile[axis][i] = static_cast<float>((i * (axis + 3)) % 200);
            }
            doc.m_settings.noisePeak[axis] = 1.5f + axis;
            // Comes after the profile is filled, because the peak is taken from it.
            doc.FindAxisPeak(axis);
        }
    }

    bool Run(UINT id) { return ExecuteCommand(doc, id) != FALSE; }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    CBrimlow32Doc doc;
    HintRecorder view;
};

TEST_F(DocumentCommands, MenuStatesFollowTheDataTheModesAndTheEdition)
{
    struct Case {
        const char* name;
        std::uint32_t has3D;
        std::uint32_t mfd;
        std::uint32_t scanMode;
        UINT id;
        bool enabled;
        int check;
    };
    const Case cases[] = {
        {"configuration", 0, 0, 0, ID_REPLAY_3D_DATA, false, 0},
        {"configuration", 0, 0, 0, ID_CROSS_SECTIONS, false, 0},
        {"configuration", 0, 0, 0, ID_UNITS_INTENSITY, false, 0},
        {"3D data", 1, 0, 0, ID_REPLAY_3D_DATA, true, 0},
        {"3D data", 1, 0, 0, ID_CROSS_SECTIONS, true, 0},
        {"3D data", 1, 0, 0, ID_UNITS_INTENSITY, true, 0},
        {"single", 1, 0, 0, ID_SINGLE_AXIS, true, 1},
        {"single", 1, 0, 0, ID_PERPENDICULAR_AXES, false, 0},
        {"perpendicular", 1, 0, 2, ID_SINGLE_AXIS, false, 0},
        {"perpendicular", 1, 0, 2, ID_PERPENDICULAR_AXES, true, 1},
        {"no card", 1, 0, 0, ID_AUTO_GAIN, false, 0},
        {"no card", 1, 0, 0, ID_ACQUIRE_SCAN_DATA, false, 0},
        {"no card", 1, 0, 0, ID_ACQUIRE_3D_DATA, false, 0},
        {"no card", 1, 0, 0, ID_3D_AZIMUTH_SCANS, true, 0},
        {"not MFD", 1, 0, 0, ID_SENSITIVITY, true, 0},
        {"not MFD", 1, 0, 0, ID_INTEGRAL_PARAMETERS, false, 0},
        {"not MFD", 1, 0, 0, ID_UNITS_RELATIVE, true, 1},
        {"MFD", 0, 1, 0, ID_SENSITIVITY, false, 0},
        {"MFD", 0, 1, 0, ID_INTEGRAL_PARAMETERS, true, 0},
        {"MFD", 0, 1, 0, ID_MFD_MODE, true, 1},
        {"MFD", 0, 1, 0, ID_UNITS_RELATIVE, true, 0},
        {"hidden", 0, 0, 0, ID_RATE_METER, true, 0},
        {"hidden", 0, 0, 0, ID_DUMP_AVERAGES, true, 0},
        {"hidden", 0, 0, 0, ID_HELP_SEARCH, true, 0},
        {"hidden", 0, 0, 0, ID_RESET_VIEWS, true, 0},
    };
    for (const Case& c : cases) {
        // The settings the rows depend on are written again, so a row does not inherit from the
        // one before. Units stay 0, which is why the relative item is checked outside MFD mode but
        // not in it: there it stands for units 3.
        doc.m_settings.has3DData = c.has3D;
        doc.m_settings.mfdMode = c.mfd;
        doc.m_settings.scanMode = c.scanMode;
        doc.m_settings.units = 0;
        const CCmdUI state = StateOf(doc, c.id);
        EXPECT_EQ(state.IsEnabled(), c.enabled) << c.name << " " << c.id;
        EXPECT_EQ(state.GetCheck(), c.check) << c.name << " " << c.id;
    }
}

TEST_F(DocumentCommands, TheFirstUnitsItemIsRenamedAndCheckedForTheMode)
{
    // Units 3 belongs to MFD mode: the same item shows it as decibels and checked there, and as
    // relative and unchecked once the mode is off.
    doc.m_settings.units = 3;
    doc.m_settings.mfdMode = 1;
    EXPECT_EQ(StateOf(doc, ID_UNITS_RELATIVE).GetText(), "&Decibel (dB)");
    EXPECT_EQ(StateOf(doc, ID_UNITS_RELATIVE).GetCheck(), 1);
    doc.m_settings.mfdMode = 0;
    EXPECT_EQ(StateOf(doc, ID_UNITS_RELATIVE).GetText(), "&Relative (%)");
    EXPECT_EQ(StateOf(doc, ID_UNITS_RELATIVE).GetCheck(), 0);
}

TEST_F(DocumentCommands, UnitsCommandsSetTheUnitsAndTellTheViews)
{
    // Intensity units are disabled without 3D data.
    doc.m_settings.has3DData = 1;
    struct Case {
        std::uint32_t mfd;
        UINT id;
        WORD units;
    };
    // The relative item maps to 0, or to 3 in MFD mode. Clearing the events in each round shows
    // that one command sends exactly one hint.
    for (const Case& c : {Case{0, ID_UNITS_COUNTS, 1}, Case{0, ID_UNITS_INTENSITY, 2}, Case{0, ID_UNITS_RELATIVE, 0},
                          Case{1, ID_UNITS_RELATIVE, 3}}) {
        doc.m_settings.mfdMode = c.mfd;
        view.events.clear();
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(doc.m_settings.units, c.units);
        EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_UNITS_CHANGED, 4)});
    }
}

TEST_F(DocumentCommands, RecomputeRateMeterHelpAndDumpRequest)
{
    ASSERT_TRUE(Run(ID_RECOMPUTE));
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_DATA_REPLACED, 1)});

    ASSERT_TRUE(Run(ID_RATE_METER));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "0.0 Hz");
    EXPECT_EQ(boxes.shown[0].caption, "Tessarine Viewer");

    // A nonzero start makes the reset to 0 visible.
    doc.m_rateStart = 5;
    ASSERT_TRUE(Run(ID_RATE_METER_RESET));
    EXPECT_EQ(doc.m_rateStart, 0u);

    ASSERT_TRUE(Run(ID_HELP_CONTENTS));
    ASSERT_TRUE(Run(ID_HELP_SEARCH));
    ASSERT_TRUE(Run(ID_HELP_ON_HELP));
    ASSERT_EQ(frame.helpRequests.size(), 3u);
    EXPECT_EQ(frame.helpRequests, (std::vector<std::pair<DWORD, UINT>>{
                                      {0, HELP_CONTENTS}, {0, HELP_PARTIALKEY}, {0, HELP_HELPONHELP}}));

    ASSERT_TRUE(Run(ID_DUMP_AVERAGES));
    EXPECT_EQ(doc.m_dumpRequest, 1u);
}

TEST_F(DocumentCommands, SingleAxisPostsTheScanModeToEveryViewAndResetsPhi)
{
    doc.m_settings.phi = 12.0f;
    doc.SetPhi(40.0f);
    ASSERT_TRUE(Run(ID_SINGLE_AXIS));
    // The hint is posted, not sent: the view sees nothing until the event loop runs. A direct send
    // would already have put it in the list here.
    EXPECT_TRUE(view.events.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Posted(UM_SCAN_MODE_CHANGED)});
    // Phi goes back from 40 to the 12 kept in the settings.
    EXPECT_EQ(doc.m_phi[0], 12.0f);
}

TEST_F(DocumentCommands, ReplayShowsTheMiddleScanAndLeavingGivesEverythingBack)
{
    Measure(10);
    // Taken before the mode is entered, as replay overwrites the profile, noise peak, phi and scan
    // mode.
    const ShownData before = ShownData::Of(doc);
    ASSERT_TRUE(Run(ID_REPLAY_3D_DATA));
    ASSERT_NE(doc.GetReplayDialog(), nullptr);
    EXPECT_TRUE(StateOf(doc, ID_REPLAY_3D_DATA).IsRadio());
    // Ten steps of 18 degrees starting at -90 put the middle scan 5 at -90 + 5 * 18 = 0. Its
    // samples begin at 5 * kPoints in the set, and Measure gave it the noise peak 1.25.
    EXPECT_EQ(doc.m_phi[0], 0.0f);
    EXPECT_EQ(doc.m_settings.scanMode, kScanModeSingleAxis);
    EXPECT_EQ(doc.m_settings.noisePeak[0], 1.25f);
    EXPECT_TRUE(std::equal(doc.GetProfile(0), doc.GetProfile(0) + kPoints, doc.m_3dSet.get() + 5 * kPoints));
    EXPECT_EQ(view.events, (std::vector<HintRecorder::Event>{Hint(UM_DATA_REPLACED, 1), Hint(UM_SCAN_MODE_CHANGED, 0)}));
    EXPECT_FALSE(StateOf(doc, ID_SINGLE_AXIS).IsEnabled());

    doc.ShowReplayScan(0);
    EXPECT_EQ(doc.m_phi[0], -90.0f);
    // Out of the set: nothing read, nothing changed.
    doc.ShowReplayScan(-1);
    doc.ShowReplayScan(11);
    EXPECT_EQ(doc.m_phi[0], -90.0f);

    view.events.clear();
    // The same command switches replay off again. Leaving sends the data hint alone, though the
    // scan mode returns to perpendicular as well.
    ASSERT_TRUE(Run(ID_REPLAY_3D_DATA));
    EXPECT_EQ(doc.GetReplayDialog(), nullptr);
    EXPECT_EQ(doc.m_replayMode, 0u);
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_DATA_REPLACED, 1)});
    ExpectSame(before, ShownData::Of(doc));
}

TEST_F(DocumentCommands, CrossSectionsLongerThanAProfileAreLeftWholeByEveryRoad)
{
    Measure(20);
    // A direction at 90 degrees cuts the set along its rim: more points than a profile holds.
    doc.SetCrossSectionReference(2);
    doc.SetUserDirection(90.0f, 0.0f);
    ASSERT_TRUE(Run(ID_CROSS_SECTIONS));
    ASSERT_GT(doc.GetPointCount(0), kPoints);
    ASSERT_NE(doc.GetCrossSectionsDialog(), nullptr);
    EXPECT_EQ(doc.m_settings.scanMode, kScanModePerpendicular);
    // The scan mode hint precedes the data hint here, the other way round than on entering replay.
    EXPECT_EQ(view.events, (std::vector<HintRecorder::Event>{Hint(UM_SCAN_MODE_CHANGED, 0), Hint(UM_DATA_REPLACED, 1)}));

    // Replay leaves the cross sections first.
    ASSERT_TRUE(Run(ID_REPLAY_3D_DATA));
    EXPECT_EQ(doc.m_crossSectionMode, 0u);
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);
    ASSERT_NE(doc.GetReplayDialog(), nullptr);
    // The MFD switch leaves replay.
    boxes.answers = {IDYES};
    ASSERT_TRUE(Run(ID_MFD_MODE));
    EXPECT_EQ(doc.m_replayMode, 0u);
    EXPECT_EQ(doc.GetReplayDialog(), nullptr);

    // Cross sections once more, left by a new azimuth scan count; the export then reads only
    // what its tables hold.
    boxes.answers = {IDYES};
    ASSERT_TRUE(Run(ID_MFD_MODE));
    // Switching MFD mode dropped the 3D set, and the cross sections item is disabled without one,
    // so the beam is measured again.
    Measure(20);
    doc.SetCrossSectionReference(2);
    ASSERT_TRUE(Run(ID_CROSS_SECTIONS));
    ASSERT_GT(doc.GetPointCount(1), 0);
    ASSERT_TRUE(doc.SetAzimuthScanCount(10));
    EXPECT_EQ(doc.m_crossSectionMode, 0u);
    EXPECT_EQ(doc.GetPointCount(0), kPoints);
    EXPECT_TRUE(doc.ExportAscii((configFolder_.Path() + "/after.asc").c_str()));
}

TEST_F(DocumentCommands, LeavingCrossSectionsGivesBackProfilesAnglesAndSettings)
{
    Measure(20);
    const ShownData before = ShownData::Of(doc);
    doc.SetCrossSectionReference(2);
    doc.SetUserDirection(90.0f, 0.0f);
    ASSERT_TRUE(Run(ID_CROSS_SECTIONS));
    ASSERT_GT(doc.GetPointCount(0), kPoints);
    // Changing the angle in between checks that leaving restores what was there on entry, not the
    // previous cross section.
    doc.RecomputeCrossSections(30.0f);
    ASSERT_TRUE(Run(ID_CROSS_SECTIONS));
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);
    ExpectSame(before, ShownData::Of(doc));
    // The axis table holds the document's own theta values again, not the angles of the cut.
    EXPECT_TRUE(std::equal(doc.m_axisTheta[1].get(), doc.m_axisTheta[1].get() + kPoints, doc.m_theta.get()));
}

TEST_F(DocumentCommands, MfdModeAsksThenSwapsGainSmoothingAveragesAndUnits)
{
    Measure(10);
    // These values differ from those of MFD mode, where gain is 0 and units is 3, so both
    // directions of the swap are visible.
    doc.SetGain(20);
    doc.m_settings.smoothing = 5;
    doc.m_settings.averages = 8;
    doc.m_settings.units = 2;
    doc.m_settings.totalPower = 3.0f;

    boxes.answers = {IDNO};
    ASSERT_TRUE(Run(ID_MFD_MODE));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This operation will reset all data views.\nDo you want to continue?");
    EXPECT_EQ(boxes.shown[0].caption, "Procedure warning");
    EXPECT_EQ(doc.m_settings.mfdMode, 0u);
    EXPECT_EQ(doc.m_settings.has3DData, 1u);

    boxes.answers = {IDYES};
    view.events.clear();
    ASSERT_TRUE(Run(ID_MFD_MODE));
    EXPECT_EQ(doc.m_settings.mfdMode, 1u);
    EXPECT_EQ(doc.m_settings.gain, 0);
    EXPECT_EQ(doc.m_settings.units, 3);
    EXPECT_EQ(doc.m_settings.has3DData, 0u);
    EXPECT_EQ(doc.m_settings.totalPower, 0.0f);
    // One sample inside scan 5 stands for the whole set: the numbers are cleared as well as the
    // has3DData flag.
    EXPECT_EQ(doc.m_3dSet[5 * kPoints + 1620], 0.0f);
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_PARAMETERS_CHANGED, 0)});

    boxes.answers = {IDYES};
    ASSERT_TRUE(Run(ID_MFD_MODE));
    EXPECT_EQ(doc.m_settings.mfdMode, 0u);
    // Gain went from 20 to 0 and returns to 20, so the first switch has to put the earlier values
    // aside.
    EXPECT_EQ(doc.m_settings.gain, 20);
    EXPECT_EQ(doc.m_settings.smoothing, 5u);
    EXPECT_EQ(doc.m_settings.averages, 8u);
    EXPECT_EQ(doc.m_settings.units, 0) << "intensity needs the 3D set, which is gone";
}

TEST_F(DocumentCommands, ReferencePowerTakesTheTotalPowerOfTheSetAndKeepsTheUnitAsOneByte)
{
    Measure(10);
    doc.m_settings.gain3D = 40;
    // Works on the dialog while the command runs it, so it must exist before Run and last until
    // Run returns.
    const ScriptedDialogDriver driver([](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_REFERENCE_POWER, "2.5");
        dialog.GetDlgItem(IDC_REFERENCE_UNITS)->SetCurSel(0);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(Run(ID_REFERENCE_POWER));
    EXPECT_EQ(doc.m_settings.referencePower, 2.5f);
    // The micro sign is the single byte 0xB5, not the two bytes of UTF-8. The escape ends at W
    // because W is no hexadecimal digit.
    EXPECT_STREQ(doc.m_settings.referenceUnit, "\xB5W");
    // The total is the last entry of the power in cone table. It is stored together with the gain
    // of the 3D set, 40, not the gain currently set.
    EXPECT_EQ(doc.m_settings.totalPower, doc.m_powerInCone[CBrimlow32Doc::kPowerInConePoints - 1]);
    EXPECT_EQ(doc.m_settings.totalPowerGain, 40);
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_UNITS_CHANGED, 4)});
    EXPECT_EQ(doc.m_suspendCount, 0);
}

TEST_F(DocumentCommands, IntegralParametersOnOkAndNothingOnCancel)
{
    doc.m_settings.mfdMode = 1;
    {
        // Each driver lives in a block of its own, so the first script is gone before the second
        // dialog opens.
        const ScriptedDialogDriver driver([](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_ANGULAR_LIMIT, "30");
            dialog.SetDlgItemText(IDC_WAVELENGTH, "-5");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(Run(ID_INTEGRAL_PARAMETERS));
    }
    EXPECT_EQ(doc.m_settings.angularLimit, 30.0f);
    EXPECT_EQ(doc.m_settings.wavelength, -5.0f);
    EXPECT_EQ(view.events, std::vector<HintRecorder::Event>{Hint(UM_PARAMETERS_CHANGED, 0)});
    // The angular limit also goes to pane 3 of the frame, with two decimals.
    EXPECT_EQ(frame.panes[3], "\u00B1Angular Limit: 30.00\u00B0");
    {
        const ScriptedDialogDriver driver([](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_ANGULAR_LIMIT, "10");
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        ASSERT_TRUE(Run(ID_INTEGRAL_PARAMETERS));
    }
    // The typed 10 is dropped on cancel.
    EXPECT_EQ(doc.m_settings.angularLimit, 30.0f);
    EXPECT_EQ(doc.m_suspendCount, 0);
}

// In this edition the OK buttons of these boxes are disabled: they end with Cancel and change
// nothing, and the document is resumed.
TEST_F(DocumentCommands, ReadOnlyParameterBoxesEndWithCancelAndResume)
{
    doc.m_settings.phi = 45.0f;
    for (const UINT id : {ID_PHI, ID_3D_AZIMUTH_SCANS}) {
        bool okDisabled = false;
        const ScriptedDialogDriver driver([&okDisabled](CDialog& dialog) {
            // Read while the dialog is open, since its controls may be gone once Run returns.
            okDisabled = !dialog.GetDlgItem(IDOK)->IsWindowEnabled();
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        ASSERT_TRUE(Run(id));
        EXPECT_TRUE(okDisabled) << id;
        EXPECT_EQ(doc.m_suspendCount, 0) << id;
    }
    EXPECT_EQ(doc.m_settings.phi, 45.0f);
    EXPECT_EQ(doc.AzimuthScanCount(), 10);
}

class SaveAs : public DocumentCommands {
protected:
    std::string PathOf(const std::string& name) const { return folder_.Path() + "/" + name; }

    // Save As with the name typed and the filter chosen.
    void Save(const std::string& typed, int filter)
    {
        files.answers = {PathOf(typed)};
        // Filter numbers count from 1: 1 is data, 2 configuration, 3 raw data, 4 ASCII and 5
        // bitmap. Number 5 thus matches entry 4 of the dialog's list.
        files.filters = {filter};
        ASSERT_TRUE(Run(ID_FILE_SAVE_AS));
    }

    TemporaryFolder folder_;
    ScriptedFileDialog files;
};

TEST_F(SaveAs, TheChosenFilterDecidesTheWriterAndTheExtension)
{
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        bool workspace;
        bool ascii;
    };
    // The filter outranks the typed extension: x.KVD with filter 2 becomes x.cfg. Data and
    // configuration files go through the workspace writer and join the recent files; an ASCII
    // export does neither.
    for (const Case& c : {Case{"name", 1, "name.kvd", true, false}, Case{"x.KVD", 2, "x.cfg", true, false},
                          Case{"a.txt", 4, "a.asc", false, true}}) {
        frame.workspaces.clear();
        frame.asciiExports.clear();
        frame.recentFiles.clear();
        Save(c.typed, c.filter);
        const std::vector<std::string> expected{PathOf(c.written)};
        EXPECT_EQ(frame.workspaces, c.workspace ? expected : std::vector<std::string>{}) << c.typed;
        EXPECT_EQ(frame.recentFiles, c.workspace ? expected : std::vector<std::string>{}) << c.typed;
        EXPECT_EQ(frame.asciiExports, c.ascii ? expected : std::vector<std::string>{}) << c.typed;
        EXPECT_EQ(doc.m_suspendCount, 0) << c.typed;
    }
    // The title follows the last data or configuration file written.
    EXPECT_EQ(frame.GetWindowText(), "Tessarine Viewer - " + PathOf("x.cfg"));

    const FileDialogRequest& shown = files.shown.front();
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.title, "Save As");
    EXPECT_EQ(shown.initialPath, "");
    EXPECT_EQ(shown.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    ASSERT_EQ(shown.filters.size(), 5u);
    EXPECT_EQ(shown.filters[0], std::make_pair(std::string("Data Files (*.KVD)"), std::string("*.KVD")));
    EXPECT_EQ(shown.filters[4], std::make_pair(std::string("Bitmap Files (*.BMP)"), std::string("*.BMP")));
}

TEST_F(SaveAs, RawDataAndBitmapFilesAreWrittenAndFailuresReported)
{
    Measure(10);
    {
        // A main window with a picture to take.
        CWnd window;
        window.CreateWindowHandle(new QWidget);
        window.Widget()->resize(200, 100);
        // The capture takes its picture from the application's main window. The frame has to be
        // put back before window goes out of scope, or the application would point to a destroyed
        // object.
        app.m_pMainWnd = &window;
        Save("a.txt", 5);
        app.m_pMainWnd = &frame;
        EXPECT_TRUE(window.IsWindowEnabled());
    }
    EXPECT_TRUE(std::filesystem::exists(PathOf("a.bmp")));
    EXPECT_TRUE(boxes.shown.empty());
    // Without a window to capture, the capture's error is shown and nothing is written.
    Save("b", 5);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(PathOf("b.bmp")));
    boxes.shown.clear();

    Save("set", 3);
    EXPECT_TRUE(std::filesystem::exists(PathOf("set.prw")));
    EXPECT_TRUE(boxes.shown.empty());

    // The folder does not exist, so the file cannot be created.
    Save("missing/set", 3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not save file");
    EXPECT_EQ(boxes.shown[0].caption, "Process Error");
    // The failure box paused collection; the pause ends with its timer.
    EXPECT_EQ(doc.m_suspendCount, 1);
    // Calls the timer handler directly instead of waiting for the pause to run out.
    doc.OnFrameTimer(ID_TIMER_PAUSE);
    EXPECT_EQ(doc.m_suspendCount, 0);
}

TEST_F(SaveAs, DataFilesAreRefusedWhileTheSetShowsOtherKindsAreNot)
{
    Measure(10);
    ASSERT_TRUE(Run(ID_REPLAY_3D_DATA));
    Save("name", 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The first 56 characters reach through the line break; the rest of the text is not compared.
    EXPECT_EQ(boxes.shown[0].text.substr(0, 56), "Data Files (*.KVD) cannot be saved while software is in\n");
    EXPECT_TRUE(frame.workspaces.empty());
    EXPECT_TRUE(frame.recentFiles.empty());

    Save("name", 2);
    EXPECT_EQ(frame.workspaces, std::vector<std::string>{PathOf("name.cfg")});
    Save("name", 4);
    EXPECT_EQ(frame.asciiExports, std::vector<std::string>{PathOf("name.asc")});
    // No pause is left after the refusal box, unlike after the box for a failed write.
    EXPECT_EQ(doc.m_suspendCount, 0);
}

TEST_F(SaveAs, CancelAFailedWorkspaceAndSaveWithoutATitleChangeNothing)
{
    // No answer is scripted, so the dialog counts as cancelled.
    ASSERT_TRUE(Run(ID_FILE_SAVE_AS));
    EXPECT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(doc.m_suspendCount, 0);

    // Save without a title of the document's own asks for a name.
    frame.saveSucceeds = FALSE;
    // The name is handed to the workspace writer, which reports failure, so it must not enter the
    // recent files.
    files.answers = {PathOf("lost")};
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EXPECT_EQ(files.shown.size(), 2u);
    EXPECT_EQ(frame.workspaces, std::vector<std::string>{PathOf("lost.kvd")});
    EXPECT_TRUE(frame.recentFiles.empty());
    EXPECT_EQ(doc.m_suspendCount, 0);
}

TEST_F(SaveAs, ANewExtensionNamingAnotherFileAsksBeforeReplacingIt)
{
    // The dialog's own overwrite prompt concerns the typed name kept.txt, which does not exist.
    // Filter 4 turns it into kept.asc, which does, so a separate question has to follow the change
    // of extension.
    std::ofstream(PathOf("kept.asc")) << "kept";
    boxes.answers = {IDNO};
    Save("kept.txt", 4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style & MB_YESNO, MB_YESNO);
    EXPECT_TRUE(frame.asciiExports.empty());

    boxes.answers = {IDYES};
    Save("kept.txt", 4);
    EXPECT_EQ(frame.asciiExports, std::vector<std::string>{PathOf("kept.asc")});
    EXPECT_EQ(doc.m_suspendCount, 0);
}

} // namespace
