/*
 * Checks how cone angles convert to numerical aperture and how the power parameters dialog shows,
 * converts, validates and returns its values. A fixture presets the dialog object; its Run opens
 * the modal dialog, lets scripted steps work the controls and hands back the closing code.
 * Expectations on controls stand inside the steps, while the dialog is live, and those on masks
 * and values follow Run, once OK has written them back. The dialog object outlives a run, so a
 * second Run in one test starts from what the first one left.
 */
#include "mfc/CWinApp.h"
#include "resources/DialogTemplates.h"
#include "resources/PowerDialogIds.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "views/power/NumericalAperture.h"
#include "views/power/PowerParamsDlg.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(NumericalApertureTest, ConversionBothWays)
{
    // NA is the sine of the angle here, so 30° gives 0.5. The way back is steep near 90°: a value
    // one float step below 1 would already return about 89.98°, so the last row leaves almost no
    // room for rounding.
    const struct {
        float degrees;
        float na;
    } cases[] = {{0.0F, 0.0F}, {10.0F, 0.173648F}, {30.0F, 0.5F}, {45.0F, 0.707107F}, {90.0F, 1.0F}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ConeAngleToNa(c.degrees), c.na, 1e-6) << c.degrees;
        EXPECT_NEAR(NaToConeAngle(c.na), c.degrees, 2e-4) << c.na;
        EXPECT_NEAR(NaToConeAngle(ConeAngleToNa(c.degrees)), c.degrees, 1e-4) << c.degrees;
    }
}

class PowerParamsDialog : public ::testing::Test {
protected:
    PowerParamsDialog()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        // Bit k stands for row k + 1: 5 is binary 101, so cone rows 1 and 3 start checked and row
        // 2 greyed, while 7 checks the three fraction rows.
        dialog.coneMask = 5;
        dialog.fractionMask = 7;
        dialog.coneAngle[0] = 5.0F;
        dialog.coneAngle[1] = 10.0F;
        dialog.coneAngle[2] = 45.0F;
        dialog.powerFraction[0] = 25.0F;
        dialog.powerFraction[1] = 50.0F;
        dialog.powerFraction[2] = 75.0F;
    }
    ~PowerParamsDialog() override { DeleteLeftWidgets(); }

    // Runs the dialog with the steps; it ends with Cancel unless the steps end it.
    INT_PTR Run(const std::function<void(CDialog&)>& steps)
    {
        // The driver has to exist before DoModal, which blocks until the dialog ends. Steps that
        // leave the dialog open would hold the test there, hence the Cancel click.
        ScriptedDialogDriver driver([&](CDialog& live) {
            steps(live);
            if (live.Widget()->result() == 0) { // not ended by the steps
                live.GetDlgItem(IDCANCEL)->Click();
            }
        });
        return dialog.DoModal();
    }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    CPowerParamsDlg dialog;
};

} // namespace

TEST_F(PowerParamsDialog, OpensWithChecksFromTheMasksAndEditsEnabledByThem)
{
    Run([&](CDialog& live) {
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_CONE_CHECK1), 1U);
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_CONE_CHECK2), 0U);
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_CONE_CHECK3), 1U);
        EXPECT_TRUE(live.GetDlgItem(IDC_CONE_ANGLE1)->IsWindowEnabled());
        EXPECT_FALSE(live.GetDlgItem(IDC_CONE_ANGLE2)->IsWindowEnabled());
        EXPECT_TRUE(live.GetDlgItem(IDC_FRACTION3)->IsWindowEnabled());
        EXPECT_NEAR(std::stof(live.GetDlgItemText(IDC_CONE_ANGLE2)), 10.0F, 1e-4F);
        EXPECT_EQ(live.GetDlgItemText(IDC_FRACTION1), "25");
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_CHECK1), "Cone Angle (°):");
        EXPECT_EQ(live.Widget()->windowTitle().toStdString(), "Power Parameters");
        PictureFolder().Save(live.Widget()->grab().toImage(), "power-parameters.png");
    });
}

TEST_F(PowerParamsDialog, OpenedInNaModeShowsNaLabels)
{
    dialog.angleAsNa = TRUE;
    // Just the first angle is converted, as it is the one whose text is read; the others still
    // hold 10 and 45, far above the upper end of 1 in NA mode.
    dialog.coneAngle[0] = ConeAngleToNa(10.0F);
    Run([&](CDialog& live) {
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_CHECK2), "Cone Angle (NA):");
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_ANGLE1), "0.173648");
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_ANGLE_AS_NA), 1U);
    });
}

TEST_F(PowerParamsDialog, SwitchingToNaAndBackConvertsEveryConeValue)
{
    Run([&](CDialog& live) {
        live.GetDlgItem(IDC_ANGLE_AS_NA)->Click();
        // Row 2 is the greyed one under coneMask 5; its 10° becomes sin 10° = 0.173648.
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_ANGLE2), "0.173648");
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_ANGLE1), "0.0871557") << "disabled rows convert too";
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_CHECK3), "Cone Angle (NA):");
        live.GetDlgItem(IDC_ANGLE_AS_NA)->Click();
        // Six digits of NA text lead back to about 9.99999°, so the number is compared with a
        // tolerance and not as text.
        EXPECT_NEAR(std::stof(live.GetDlgItemText(IDC_CONE_ANGLE2)), 10.0F, 1e-4F);
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_CHECK3), "Cone Angle (°):");
    });
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PowerParamsDialog, RangesFollowTheModeAndARefusedSwitchKeepsTheBox)
{
    const struct {
        BOOL asNa;
        const char* text;
        bool accepted;
    } cases[] = {{FALSE, "95", false}, {FALSE, "90", true}, {FALSE, "-1", false}, {TRUE, "1.2", false},
                 {TRUE, "1", true},    {FALSE, "abc", false}};
    for (const auto& c : cases) {
        dialog.angleAsNa = c.asNa;
        // Rows 1 and 3 get a value valid in the case's mode, so the text typed into row 2 alone
        // decides the outcome.
        dialog.coneAngle[0] = dialog.coneAngle[2] = c.asNa ? 0.5F : 5.0F;
        boxes.shown.clear();
        const INT_PTR result = Run([&](CDialog& live) {
            live.SetDlgItemText(IDC_CONE_ANGLE2, c.text);
            live.GetDlgItem(IDOK)->Click();
        });
        // A refused OK leaves the dialog open, and Run then cancels it; IDCANCEL therefore stands
        // for a refusal here.
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.text;
        EXPECT_EQ(boxes.shown.empty(), c.accepted) << c.text;
    }
    dialog.angleAsNa = FALSE;
    dialog.coneAngle[0] = 5.0F;
    Run([&](CDialog& live) {
        // The bad value sits in the last row on purpose: converting row by row until the error
        // would already have turned row 1 into 0.0871557.
        live.SetDlgItemText(IDC_CONE_ANGLE3, "95");
        live.GetDlgItem(IDC_ANGLE_AS_NA)->Click();
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_ANGLE_AS_NA), 0U) << "the NA box returns to its state";
        EXPECT_EQ(live.GetDlgItemText(IDC_CONE_ANGLE1), "5") << "nothing converted";
    });
}

TEST_F(PowerParamsDialog, FractionsFromZeroToHundredAndGreyedRowsStillValidated)
{
    const INT_PTR accepted = Run([&](CDialog& live) {
        live.SetDlgItemText(IDC_FRACTION1, "0");
        live.SetDlgItemText(IDC_FRACTION2, "100");
        // Clearing row 3 takes fractionMask from 7 to 3, and checking cone row 2 below takes
        // coneMask from 5 to 7.
        live.GetDlgItem(IDC_FRACTION_CHECK3)->Click();
        EXPECT_FALSE(live.GetDlgItem(IDC_FRACTION3)->IsWindowEnabled());
        live.GetDlgItem(IDC_CONE_CHECK2)->Click();
        EXPECT_TRUE(live.GetDlgItem(IDC_CONE_ANGLE2)->IsWindowEnabled());
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(accepted, IDOK);
    EXPECT_EQ(dialog.powerFraction[0], 0.0F);
    EXPECT_EQ(dialog.powerFraction[1], 100.0F);
    EXPECT_EQ(dialog.fractionMask, 3U);
    EXPECT_EQ(dialog.coneMask, 7U);

    const INT_PTR refused = Run([&](CDialog& live) {
        // The accepted run left cone row 1 checked, so this click greys it; its 200 must be
        // refused all the same.
        live.GetDlgItem(IDC_CONE_CHECK1)->Click();
        live.SetDlgItemText(IDC_CONE_ANGLE1, "200");
        live.GetDlgItem(IDOK)->Click();
        EXPECT_EQ(live.Widget()->result(), 0) << "the dialog stays open";
    });
    EXPECT_EQ(refused, IDCANCEL);
    // The list is not cleared between the two runs, so a count of 1 also shows that the accepted
    // run raised no message.
    EXPECT_EQ(boxes.shown.size(), 1U);
}

TEST_F(PowerParamsDialog, NaValuesComeBackOnOk)
{
    Run([&](CDialog& live) {
        live.GetDlgItem(IDC_ANGLE_AS_NA)->Click();
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_TRUE(dialog.angleAsNa);
    // Row 2 is unchecked, yet its 10° must come back as a sine like the other two.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(dialog.coneAngle[k], ConeAngleToNa(k == 0 ? 5.0F : k == 1 ? 10.0F : 45.0F), 1e-6);
    }
}
