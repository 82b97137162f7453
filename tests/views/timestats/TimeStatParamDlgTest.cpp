/*
 * Opens the modal parameter dialog on a small fake document, works its controls from a script and
 * checks what it leaves in its public members. Those members are both input and output: a test
 * sets them, Run drives the open dialog, and after OK they hold the chosen axis, level, amplitude
 * reference and curve names. They keep their values between runs, so a later run in the same test
 * starts from the earlier result. Message boxes are captured, so that refused input can be checked
 * too.
 */
#include "views/timestats/TimeStatParamDlg.h"

#include "mfc/CWinApp.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/PlainTavDoc.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Supplies the document facts that end up in the curve names: azimuths of 0 and 90 degrees, the
// amplitude unit and the text of the reference unit. The members are public so that a test can
// change them between runs.
class ParamDoc final : public PlainTavDoc {
public:
    float GetPhi(WORD axis, int /*unit*/) override { return axis == 0 ? 0.0f : 90.0f; }
    WORD GetUnits() override { return units; }
    BOOL IsMfdMode() override { return mfd; }
    char* GetReferenceUnitText() override { return referenceUnit; }

    WORD units = 0;
    BOOL mfd = FALSE;
    char referenceUnit[4] = "mW";
};

class TimeStatParamDialog : public ::testing::Test {
protected:
    TimeStatParamDialog()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        dialog.m_pDoc = &doc;
        dialog.m_paramName = "Angular Width";
        dialog.m_perpendicular = TRUE;
        // Together with the perpendicular flag this describes a document with two axes;
        // single-axis tests override both.
        dialog.m_scanMode = 2;
    }
    ~TimeStatParamDialog() override { DeleteLeftWidgets(); }

    // Runs the steps in the open dialog, then OK unless `ok` is false.
    INT_PTR Run(const std::function<void(CDialog&)>& steps, bool ok = true)
    {
        // The driver must exist before DoModal, which does not return until the dialog closes; the
        // steps therefore run from inside that call.
        ScriptedDialogDriver driver([&](CDialog& live) {
            steps(live);
            // Tests of refused input pass false and click OK themselves. The dialog then stays
            // open after the click, and the run is expected to end with IDCANCEL.
            if (ok) {
                live.GetDlgItem(IDOK)->Click();
            }
        });
        return dialog.DoModal();
    }

    static bool Shown(CDialog& live, UINT id) { return live.GetDlgItem(static_cast<int>(id))->IsWindowVisible(); }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    ParamDoc doc;
    CTimeStatParamDlg dialog;
};

} // namespace

TEST_F(TimeStatParamDialog, WidthAtAPresetNamesBothAxes)
{
    // Levels are held in tenths of a percent, so 135 is 13.5% and matches the second preset. The
    // user field then keeps its own 80.0 but is disabled.
    dialog.m_clipLevel = 135;
    dialog.m_axisChoice = 2;
    ASSERT_EQ(Run([](CDialog& live) {
                  EXPECT_EQ(live.IsDlgButtonChecked(IDC_TSP_CLIP_PRESET2), static_cast<UINT>(BST_CHECKED));
                  EXPECT_EQ(live.GetDlgItemText(IDC_TSP_USER_VALUE), "80.0");
                  EXPECT_FALSE(live.GetDlgItem(IDC_TSP_USER_VALUE)->IsWindowEnabled());
                  EXPECT_EQ(live.GetDlgItemText(IDC_TSP_CLIP_PRESET2), "13.5%");
                  EXPECT_EQ(live.GetDlgItemText(IDC_TSP_CLIP_GROUP), "Angular Width");
                  EXPECT_EQ(live.GetDlgItem(IDC_TSP_PARAMETER)->GetCount(), 6); // no MFD, no area
                  PictureFolder().Save(live.Widget()->grab().toImage(), "time_stat_parameters.png");
              }),
              IDOK);
    EXPECT_EQ(dialog.m_names[0], "13.5% Angular Width at 0.0° (deg)");
    EXPECT_EQ(dialog.m_names[1], "13.5% Angular Width at 90.0° (deg)");
    EXPECT_EQ(dialog.m_axisChoice, 2);
    EXPECT_EQ(dialog.m_clipLevel, 135);
}

TEST_F(TimeStatParamDialog, SingleAxisHidesTheSecondAxisWhateverTheChoice)
{
    dialog.m_scanMode = 0;
    dialog.m_perpendicular = FALSE;
    // A choice of both axes can come from earlier settings. With one axis it must come back as 0,
    // even though the user only pressed OK.
    dialog.m_axisChoice = 2;
    Run([](CDialog& live) {
        EXPECT_FALSE(Shown(live, IDC_TSP_AXIS1));
        EXPECT_FALSE(Shown(live, IDC_TSP_AXIS_BOTH));
        EXPECT_FALSE(Shown(live, IDC_TSP_COLOR1));
        EXPECT_EQ(live.GetDlgItem(IDC_TSP_PARAMETER)->FindString(-1, "Angle Ratio"), CB_ERR);
    });
    EXPECT_EQ(dialog.m_axisChoice, 0);
}

TEST_F(TimeStatParamDialog, UserValuesAreTakenInWholeTenths)
{
    const struct {
        const char* typed;
        // Results are in tenths, with further digits cut off: 12.37 gives 123. As floats, 0.7 and
        // 2.3 lie just below their decimal values, so simply cutting ten times the float could
        // give 6 and 22; the last two cases guard against that.
        WORD clip;
    } cases[] = {{"12.37", 123}, {"0.7", 7}, {"2.3", 23}};
    for (const auto& c : cases) {
        // A new dialog for each case keeps the level typed in one from becoming the starting value
        // of the next.
        CTimeStatParamDlg run;
        run.m_pDoc = &doc;
        run.m_paramName = "Angular Width";
        ScriptedDialogDriver driver([&](CDialog& live) {
            // The user choice has to be clicked first, since that is what enables the value field.
            live.GetDlgItem(IDC_TSP_CLIP_USER)->Click();
            EXPECT_TRUE(live.GetDlgItem(IDC_TSP_USER_VALUE)->IsWindowEnabled());
            live.SetDlgItemText(IDC_TSP_USER_VALUE, c.typed);
            live.GetDlgItem(IDOK)->Click();
        });
        ASSERT_EQ(run.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(run.m_clipLevel, c.clip) << c.typed;
    }
}

TEST_F(TimeStatParamDialog, AmplitudeNamesCarryTheUnitsButNotDecibels)
{
    dialog.m_paramName = "Amplitude";
    dialog.m_amplitudeReference = 1;
    doc.units = 1;
    Run([](CDialog& live) {
        EXPECT_FALSE(Shown(live, IDC_TSP_CLIP_PRESET1));
        EXPECT_EQ(live.GetDlgItemText(IDC_TSP_CLIP_USER), "User(°)");
        // For amplitudes the third choice stands for the peak, stored as reference 1; the user
        // angle is stored as 2.
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_TSP_CLIP_PRESET3), static_cast<UINT>(BST_CHECKED));
    });
    EXPECT_EQ(dialog.m_names[0], "Peak Amplitude at 0.0°  (cnts)");
    EXPECT_EQ(dialog.m_amplitudeReference, 1);

    // Unit 3 adds no bracket at all, and the name keeps the blank that follows the degree sign.
    doc.units = 3;
    Run([](CDialog&) {});
    EXPECT_EQ(dialog.m_names[0], "Peak Amplitude at 0.0° ");

    doc.units = 2;
    Run([](CDialog& live) {
        live.GetDlgItem(IDC_TSP_CLIP_USER)->Click();
        live.SetDlgItemText(IDC_TSP_USER_VALUE, "-12.37");
    });
    EXPECT_EQ(dialog.m_amplitudeReference, 2);
    // Digits are cut toward zero for negative angles as well: -12.37 becomes -123 and not -124,
    // and the name shows the stored -12.3. Unit 2 takes its text from the document's reference
    // unit and adds /sr.
    EXPECT_EQ(dialog.m_userAngle, -123);
    EXPECT_EQ(dialog.m_names[1], "Amplitude for Theta = -12.3° at 90.0° (mW/sr)");
}

TEST_F(TimeStatParamDialog, AngleRatioUsesTheFirstAxisOnlyAndValuesOutOfRangeAreRefused)
{
    dialog.m_paramName = "Angle Ratio";
    dialog.m_axisChoice = 2;
    Run([](CDialog& live) {
        EXPECT_FALSE(Shown(live, IDC_TSP_AXIS1));
        EXPECT_FALSE(Shown(live, IDC_TSP_AXIS_BOTH));
        // The ratio belongs to neither axis alone, so the first axis button is relabelled with the
        // level and the other two are hidden.
        EXPECT_EQ(live.GetDlgItemText(IDC_TSP_AXIS0), "Angle Ratio at 5.0 % Width");
    });
    EXPECT_EQ(dialog.m_axisChoice, 0);

    dialog.m_paramName = "Angular Width";
    EXPECT_EQ(Run([](CDialog& live) {
                  live.GetDlgItem(IDC_TSP_CLIP_USER)->Click();
                  live.SetDlgItemText(IDC_TSP_USER_VALUE, "101");
                  live.GetDlgItem(IDOK)->Click();
                  // A window handle after the OK click means that the dialog refused to close and
                  // is still there to be corrected.
                  EXPECT_NE(live.GetSafeHwnd(), nullptr);
              },
                  false),
              IDCANCEL);
    EXPECT_FALSE(boxes.shown.empty());
}

TEST_F(TimeStatParamDialog, AHiddenUserValueIsNeitherReadNorChecked)
{
    dialog.m_paramName = "Amplitude";
    dialog.m_amplitudeReference = 2;
    // This is -30.0 degrees: acceptable as an angle, but outside the 0 to 100 allowed for a width.
    dialog.m_userAngle = -300;
    EXPECT_EQ(Run([](CDialog& live) {
                  CDialogControl* names = live.GetDlgItem(IDC_TSP_PARAMETER);
                  names->SetCurSel(names->FindString(-1, "Angular Centroid"));
                  // Selecting an entry from code sends no CBN_SELCHANGE, so the message is sent by
                  // hand to make the dialog rearrange its controls.
                  live.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TSP_PARAMETER, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(names->GetSafeHwnd()));
                  EXPECT_FALSE(Shown(live, IDC_TSP_USER_VALUE));
                  EXPECT_EQ(live.GetDlgItemText(IDC_TSP_USER_VALUE), "-30.0");
              }),
              IDOK);
    // The streamed text is evaluated only if the check fails, that is when a box exists, so
    // front() is not called on an empty list.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    EXPECT_EQ(dialog.m_paramName, "Angular Centroid");
    EXPECT_EQ(dialog.m_names[0], "Angular Centroid at 0.0° (deg)");

    // Shown, the same value is refused.
    dialog.m_paramName = "Angular Width";
    EXPECT_EQ(Run([](CDialog& live) {
                  live.GetDlgItem(IDC_TSP_CLIP_USER)->Click();
                  live.SetDlgItemText(IDC_TSP_USER_VALUE, "-30.0");
                  live.GetDlgItem(IDOK)->Click();
              },
                  false),
              IDCANCEL);
    ASSERT_FALSE(boxes.shown.empty());
    // The last box is compared, because the refusal belongs to the most recent OK.
    EXPECT_EQ(boxes.shown.back().text, "Please enter a number between 0 and 100.");
}
