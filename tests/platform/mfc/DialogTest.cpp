/*
 * Checks how a dialog's members travel to its controls and back, what a refused value does, and
 * how a modeless window lives and closes. SettingsDlg uses one exchange for both directions: it
 * fills the controls on opening and reads them on OK. A script given to ScriptedDialogDriver
 * before DoModal plays the user, and the fixture records the message boxes shown. Results are
 * copied out of the script, because the controls are gone once DoModal returns.
 */
#include "mfc/CDialog.h"
#include "mfc/DataExchange.h"
#include "mfc/DialogTemplate.h"
#include "mfc/ModalDialogDriver.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

enum : UINT { kTemplateId = 900, kCount = 901, kRatio = 902, kName = 903, kEnabled = 904, kUnit = 905, kLabel = 906 };
enum : UINT { kStaticsId = 910, kPlainLine = 911 };

const DialogItemTemplate kItems[] = {
    {kLabel, DialogControlKind::Static, "Count", 7, 7, 40, 8},
    {kCount, DialogControlKind::Edit, "", 50, 7, 40, 12},
    {kRatio, DialogControlKind::Edit, "", 50, 22, 40, 12},
    {kName, DialogControlKind::Edit, "", 50, 37, 80, 12},
    {kEnabled, DialogControlKind::CheckBox, "&Enabled", 7, 52, 60, 10},
    {kUnit, DialogControlKind::DropDownList, "", 7, 66, 60, 40},
    {IDOK, DialogControlKind::DefPushButton, "OK", 140, 7, 50, 14},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 140, 24, 50, 14},
};
// A plain line whose type bits hold those of an icon, and whose text reads as an icon's id.
const DialogItemTemplate kStatics[] = {
    {kPlainLine, DialogControlKind::Static, "12 mm", 7, 7, 60, 8, SS_SIMPLE},
    {IDOK, DialogControlKind::DefPushButton, "OK", 140, 7, 50, 14},
};
const DialogTemplate kTemplates[] = {
    {kTemplateId, "Settings", 200, 100, "MS Sans Serif", 8, kItems, std::size(kItems)},
    {kStaticsId, "Statics", 200, 40, "MS Sans Serif", 8, kStatics, std::size(kStatics)},
};

class SettingsDlg : public CDialog {
public:
    SettingsDlg() : CDialog(kTemplateId) {}

    UINT count = 5;
    // Exact in binary, so the edit shows "0.125" with no rounding digits.
    float ratio = 0.125f;
    CString name = "first";
    int enabled = BST_CHECKED;
    int unit = 1;

protected:
    BOOL OnInitDialog() override
    {
        // Comes before the base call, which selects entry 1; an empty list would have no such
        // entry.
        for (const char* text : {"s", "min", "h"}) {
            GetDlgItem(kUnit)->AddString(text);
        }
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Each range check directly follows the transfer of its own field, so that a refusal
        // points at the right control. Fields are taken in this order and a refusal ends the
        // exchange: members before that point already hold new values, and the refused number
        // itself has been stored by the time its range is checked.
        DDX_Text(pDX, kCount, count);
        DDV_MinMaxUInt(pDX, count, 1, 120);
        DDX_Text(pDX, kRatio, ratio);
        DDV_MinMaxFloat(pDX, ratio, 0.0f, 1.0f);
        DDX_Text(pDX, kName, name);
        DDX_Check(pDX, kEnabled, enabled);
        DDX_CBIndex(pDX, kUnit, unit);
    }
};

class Dialogs : public ::testing::Test {
protected:
    Dialogs() { InstallResources(kTemplates, std::size(kTemplates)); }
    ScriptedMessageBox boxes;
};

TEST_F(Dialogs, ControlsShowTheMembersAndOkTakesTheEditedValues)
{
    SettingsDlg dialog;
    std::vector<std::string> shown;
    ScriptedDialogDriver driver([&](CDialog& live) {
        for (const UINT id : {kCount, kRatio, kName}) {
            shown.push_back(live.GetDlgItem(id)->GetWindowText());
        }
        EXPECT_EQ(live.GetDlgItem(kEnabled)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(live.GetDlgItem(kUnit)->GetCurSel(), 1);
        EXPECT_EQ(live.GetWindowText(), "Settings");
        // Blanks are ignored and the range includes its ends, so 120 is accepted.
        live.GetDlgItem(kCount)->SetWindowText(" 120 ");
        live.GetDlgItem(kRatio)->SetWindowText("1e-1");
        live.GetDlgItem(kName)->SetWindowText("second");
        live.GetDlgItem(kEnabled)->Click();
        live.GetDlgItem(kUnit)->SetCurSel(2);
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "0.125", "first"}));
    EXPECT_EQ(dialog.count, 120u);
    // 0.1 has no exact binary form, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(dialog.ratio, 0.1f);
    EXPECT_EQ(dialog.name, "second");
    EXPECT_EQ(dialog.enabled, BST_UNCHECKED);
    EXPECT_EQ(dialog.unit, 2);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window goes when DoModal returns";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Dialogs, PlainStaticLineKeepsItsTextThoughItsStyleSharesTheIconBits)
{
    CDialog dialog(kStaticsId);
    std::string shown;
    ScriptedDialogDriver driver([&](CDialog& live) {
        // SS_SIMPLE is 0x0B and SS_ICON is 0x03, so testing for the icon's bits alone would match
        // this line too; the whole type field has to be compared.
        shown = live.GetDlgItem(kPlainLine)->GetWindowText();
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "12 mm");
}

TEST_F(Dialogs, RefusedValueKeepsTheDialogOpenAndStopsTheExchangeThere)
{
    struct Case {
        const char* count;
        const char* ratio;
        const char* message;
    };
    // Text that is no number of the field's type gets the shorter message, and a number out of
    // range the one with the limits. "-3" belongs to the first kind because the field is unsigned.
    // "nan" and "inf" are refused although C's number parsing knows them, and 1e39 exceeds the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {"0", "0.5", "Please enter a positive integer between 1 and 120."},
        {"121", "0.5", "Please enter a positive integer between 1 and 120."},
        {"-3", "0.5", "Please enter a positive integer."},
        {"12x", "0.5", "Please enter a positive integer."},
        {"", "0.5", "Please enter a positive integer."},
        {"7", "1.5", "Please enter a number between 0 and 1."},
        {"7", "half", "Please enter a number."},
        {"7", "nan", "Please enter a number."},
        {"7", "inf", "Please enter a number."},
        {"7", "-INFINITY", "Please enter a number."},
        {"7", "1e39", "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.ratio);
        // The recorder outlives the rows, so the count of one box below needs a fresh start.
        boxes.shown.clear();
        SettingsDlg dialog;
        bool stillOpen = false;
        ScriptedDialogDriver driver([&](CDialog& live) {
            live.GetDlgItem(kCount)->SetWindowText(c.count);
            live.GetDlgItem(kRatio)->SetWindowText(c.ratio);
            // A valid change in a field after both candidates for refusal: if it reached the
            // member, the exchange went on too far.
            live.GetDlgItem(kName)->SetWindowText("changed");
            live.GetDlgItem(IDOK)->Click();
            stillOpen = live.GetSafeHwnd() != nullptr;
        });
        // The script only presses OK, which is refused; a dialog still open after the script ends
        // as cancelled.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(dialog.name, "first") << "controls after the refused one are not exchanged";
    }
}

TEST_F(Dialogs, ModelessDialogLivesUntilClosedAndItsCloseButtonDestroysTheWindow)
{
    SettingsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    EXPECT_FALSE(dialog.Create(kTemplateId)) << "one window at a time";
    // Create leaves the window hidden until ShowWindow is called.
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetDlgItem(kCount)->GetWindowText(), "5");
    EXPECT_EQ(dialog.GetDlgItem(12345), nullptr);

    dialog.Widget()->close(); // the title bar's close button
    // Lets the events that closing has queued run before the window is checked.
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.Widget(), nullptr);
}

TEST_F(Dialogs, DialogUnitsFollowTheTemplateFontAndUnknownTemplatesAreRefused)
{
    SettingsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    // A dialog unit is a quarter of the average character width across and an eighth of the
    // character height down. The template's 200 by 100 units thus become 250 to 350 pixels by 162
    // to 200.
    RECT client{};
    dialog.GetClientRect(&client);
    // An 8-point sans serif at 96 dpi: some 5 to 7 pixels per average character, 13 to 16 per line.
    EXPECT_GE(client.right, 200 * 5 / 4);
    EXPECT_LE(client.right, 200 * 7 / 4);
    EXPECT_GE(client.bottom, 100 * 13 / 8);
    EXPECT_LE(client.bottom, 100 * 16 / 8);

    CDialog unknown(4711);
    // Differs from IDOK and IDCANCEL, so a caller can tell a dialog that never opened from one
    // that was cancelled.
    EXPECT_EQ(unknown.DoModal(), -1);
    EXPECT_FALSE(unknown.Create(4711));
}

} // namespace
