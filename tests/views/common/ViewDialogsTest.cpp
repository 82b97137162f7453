/*
 * Runs the timing, zoom angle and colour dialogs modally without a user. A case fills the dialog's
 * members, sets up a ScriptedDialogDriver and calls DoModal; the driver's function then works the
 * controls of the shown dialog and must end it with a click, or DoModal would not return. Message
 * boxes and colour choices are answered by scripted objects that also record what was asked. The
 * timing rules are tested directly as well, through functions that need no dialog.
 */
#include "views/common/ColorsDlg.h"
#include "views/common/TimingDlg.h"
#include "views/profile/ZoomAngleDlg.h"

#include "mfc/CWinApp.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ViewDialogsTest : public ::testing::Test {
protected:
    ViewDialogsTest()
    {
        // Strings and templates go in before a test body runs, because the dialogs are built from
        // their resource ids.
        InstallStringTable();
        InstallDialogTemplates();
    }

    CWinApp app{"Tessarine Viewer"};
    ScriptedMessageBox boxes;
};

// Gives false for a control that is not a push button, so a wrong control type fails the check
// instead of crashing it.
bool IsDefaultButton(CWnd* button)
{
    const auto* push = qobject_cast<QPushButton*>(button->Widget());
    return push != nullptr && push->isDefault();
}

} // namespace

TEST_F(ViewDialogsTest, TimingOpensWithOkDisabledAndCancelAsTheDefault)
{
    CTimingDlg dialog(IDD_TIMING);
    dialog.m_rate = 5;
    dialog.m_unit = 1;
    dialog.m_maximumRate = 5;
    ScriptedDialogDriver driver([](CDialog& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(IsDefaultButton(shown.GetDlgItem(IDOK)));
        EXPECT_TRUE(IsDefaultButton(shown.GetDlgItem(IDCANCEL)));
        EXPECT_EQ(shown.GetDlgItemText(IDC_TIMING_RATE), "5");
        EXPECT_EQ(shown.GetDlgItem(IDC_TIMING_UNIT)->GetCount(), 3);
        EXPECT_EQ(shown.GetDlgItem(IDC_TIMING_UNIT)->GetCurSel(), 1);
        EXPECT_EQ(shown.GetDlgItem(IDC_TIMING_UNIT)->GetLBText(2), "Updates/Hour");
        // OK is disabled, so this click has no effect and the dialog stays open for Cancel. The
        // IDCANCEL result and the lack of message boxes confirm it.
        shown.GetDlgItem(IDOK)->Click();
        shown.GetDlgItem(IDCANCEL)->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ViewDialogsTest, TimingChecksBehindOk)
{
    // The limit is the maximum per second multiplied by the seconds in the unit: 5 x 60 is 300 and
    // 5 x 3600 is 18000.
    EXPECT_EQ(TimingRateLimit(0, 5), 5u);
    EXPECT_EQ(TimingRateLimit(1, 5), 300u);
    EXPECT_EQ(TimingRateLimit(2, 5), 18000u);
    using Outcome = TimingCheck::Outcome;
    // The limit itself is accepted although the message says "<": 5 passes and 6 does not. A
    // fraction above the limit is refused too: 300.5 per minute is 18030 per hour, over 18000, and
    // the message then names the hourly limit. A small fraction such as 0.05 does not count as
    // zero. Unit -1, no selection, is judged as updates per second.
    const struct {
        const char* text;
        int unit;
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"", 0, Outcome::Refuse, "Zero length timing string"},
        {"0", 0, Outcome::AskZero, "The sample is zero\n Is this what you want?"},
        {"5", 0, Outcome::Accept, ""},
        {"6", 0, Outcome::Refuse, "Sample rate is too high\n Rate < 5 Updates/Sec"},
        {"301", 1, Outcome::Refuse, "Sample rate is too high\n Rate < 300 Updates/Min"},
        {"0.05", 0, Outcome::Accept, ""},
        {"5.5", 1, Outcome::Accept, ""},
        {"300.5", 1, Outcome::Refuse, "Sample rate is too high\n Rate < 18000 Updates/Hour"},
        {"2.5", 2, Outcome::Accept, ""},
        {"1800099999", 2, Outcome::Refuse, "Sample rate is too high\n Rate < 18000 Updates/Hour"},
        {"00000005999", 0, Outcome::Accept, ""},
        {"7", -1, Outcome::Refuse, "Sample rate is too high\n Rate < 5 Updates/Sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TimingCheck check = CheckTimingEntry(c.text, c.unit, 5);
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.message, c.message);
    }
}

TEST_F(ViewDialogsTest, ZoomAngleRefusesRangesAndOffsetsOutsideTheLimits)
{
    // The range has to be above 0, so 0.5 passes and 0 does not, and it may reach 180 but not 200.
    // Text that is no number, and "nan", are refused just like values out of bounds.
    const struct {
        const char* range;
        const char* offset;
        bool accepted;
    } cases[] = {
        {"180", "0", true},   {"200", "0", false}, {"0", "0", false},    {"-1", "0", false},
        {"0.5", "0", true},   {"90", "90.5", true}, {"90", "-91", false}, {"90", "1e30", false},
        {"nan", "0", false},  {"40", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + c.offset);
        CZoomAngleDlg dialog;
        dialog.m_range = 180;
        dialog.m_gridText = "10";
        ScriptedDialogDriver driver([&](CDialog& shown) {
            shown.SetDlgItemText(IDC_ZOOM_RANGE, c.range);
            shown.SetDlgItemText(IDC_ZOOM_OFFSET, c.offset);
            shown.GetDlgItem(IDOK)->Click();
            // A refused entry shows a message and leaves the dialog open, so Cancel has to end it.
            // After an accepted one OK has already closed the dialog and nothing more may be
            // clicked.
            if (!boxes.shown.empty()) {
                shown.GetDlgItem(IDCANCEL)->Click();
            }
        });
        // The boxes are shared by all rounds. A message left from the round before would make the
        // driver press Cancel after a good entry and would spoil the count below.
        boxes.shown.clear();
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(boxes.shown.empty(), c.accepted);
    }
}

TEST_F(ViewDialogsTest, ZoomAngleGridListSelectsTheStepOrTen)
{
    // A stored step that the list does not offer, such as 3 or an empty text, selects 10.
    const struct {
        const char* stored;
        const char* selected;
    } cases[] = {{"1", "1"}, {"2", "2"}, {"5", "5"}, {"10", "10"}, {"3", "10"}, {"", "10"}};
    for (const auto& c : cases) {
        CZoomAngleDlg dialog;
        dialog.m_range = 180;
        dialog.m_gridText = c.stored;
        ScriptedDialogDriver driver([&](CDialog& shown) {
            CDialogControl* grid = shown.GetDlgItem(IDC_ZOOM_GRID);
            EXPECT_EQ(grid->GetLBText(grid->GetCurSel()), c.selected) << c.stored;
            // OK writes the selection back, so a stored "3" leaves the dialog as "10".
            shown.GetDlgItem(IDOK)->Click();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_gridText, c.selected);
    }
}

TEST_F(ViewDialogsTest, ColorsChangesTheFourColoursThroughTheColourDialog)
{
    ScriptedColorDialog colourDialog;
    // Runs the dialog once, ends it with the given button and returns the colours it then holds.
    // The same button id is the expected result of DoModal.
    const auto run = [&](UINT ending) {
        CColorsDlg dialog;
        dialog.m_colors = {RGB(0, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 255)};
        // Answers are used in click order: background, text, grid, data. The empty one is a
        // cancelled choice for the text colour.
        colourDialog.answers = {RGB(10, 0, 0), std::nullopt, RGB(30, 0, 0), RGB(40, 0, 0)};
        ScriptedDialogDriver driver([&](CDialog& shown) {
            for (UINT id : {IDC_COLOR_BACKGROUND, IDC_COLOR_TEXT, IDC_COLOR_GRID, IDC_COLOR_DATA}) {
                shown.GetDlgItem(static_cast<int>(id))->Click();
            }
            // The button shows the new colour while the dialog is still open: RGB(10, 0, 0) is
            // #0a0000 in its style sheet.
            EXPECT_NE(shown.GetDlgItem(IDC_COLOR_BACKGROUND)->Widget()->styleSheet().indexOf("#0a0000"), -1);
            shown.GetDlgItem(static_cast<int>(ending))->Click();
        });
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(ending));
        return dialog.m_colors;
    };
    const PlotColors picked = run(IDOK);
    EXPECT_EQ(picked.background, RGB(10, 0, 0));
    EXPECT_EQ(picked.text, RGB(0, 255, 0)) << "a cancelled colour dialog changes nothing";
    EXPECT_EQ(picked.grid, RGB(30, 0, 0));
    EXPECT_EQ(picked.data, RGB(40, 0, 0));
    EXPECT_FALSE(colourDialog.requests.front().initial.has_value());
    // The cancelled choice counts as a request too, which shows that the text button did open the
    // colour dialog.
    EXPECT_EQ(colourDialog.requests.size(), 4u);
}
