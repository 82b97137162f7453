/*
 * Works the controls of a live dialog and checks which notifications they send, in what order, and
 * how their values reach the dialog's members. ControlsDlg writes its notifications to a log as
 * text, so a test compares whole sequences; filling the controls writes there too, which is why
 * some tests clear it first. Modeless tests call Create and work the controls directly, while
 * modal ones hand a script to a ScriptedDialogDriver before DoModal blocks. The fixture installs
 * the templates beforehand and records the message boxes.
 */
#include "mfc/CDialog.h"
#include "mfc/DataExchange.h"
#include "mfc/DialogTemplate.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The order matters: the calls for radio buttons take the first and last id of a range, so the
// buttons of one group need consecutive ids.
enum : UINT {
    kTemplateId = 910,
    kCount,
    kCountSpin,
    kFilter,
    kFilterSpin,
    kRadioA,
    kRadioB,
    kRadioC,
    kRadioD,
    kCheck,
    kBar,
    kUnits,
    kName,
    kClose,
};
constexpr UINT UM_PING = WM_USER + 5;

// The order of the items carries meaning. UDS_AUTOBUDDY pairs a spin with the control just before
// it, and a group runs from one WS_GROUP to the next, so the check box's WS_GROUP closes the group
// of C and D. Only the first spin has UDS_SETBUDDYINT and writes its number into its edit.
const DialogItemTemplate kItems[] = {
    {kCount, DialogControlKind::Edit, "", 7, 7, 40, 12},
    {kCountSpin, DialogControlKind::Spin, "", 47, 7, 10, 12, UDS_SETBUDDYINT | UDS_AUTOBUDDY},
    {kFilter, DialogControlKind::Edit, "", 7, 22, 40, 12},
    {kFilterSpin, DialogControlKind::Spin, "", 47, 22, 10, 12, UDS_AUTOBUDDY},
    {kRadioA, DialogControlKind::RadioButton, "A", 70, 7, 30, 10, WS_GROUP | BS_AUTORADIOBUTTON},
    {kRadioB, DialogControlKind::RadioButton, "B", 70, 20, 30, 10, BS_AUTORADIOBUTTON},
    {kRadioC, DialogControlKind::RadioButton, "C", 110, 7, 30, 10, WS_GROUP | BS_RADIOBUTTON},
    {kRadioD, DialogControlKind::RadioButton, "D", 110, 20, 30, 10, BS_RADIOBUTTON},
    {kCheck, DialogControlKind::CheckBox, "Check", 70, 33, 50, 10, WS_GROUP},
    {kBar, DialogControlKind::VScrollBar, "", 150, 7, 10, 50},
    {kUnits, DialogControlKind::DropDownList, "", 7, 40, 40, 40},
    {kName, DialogControlKind::Edit, "", 7, 55, 60, 12},
    {kClose, DialogControlKind::PushButton, "Close", 7, 70, 40, 14},
    {IDOK, DialogControlKind::DefPushButton, "OK", 170, 7, 40, 14},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 170, 24, 40, 14},
};
const DialogTemplate kTemplates[] = {
    {kTemplateId, "Controls", 220, 90, "MS Sans Serif", 8, kItems, std::size(kItems)},
};

class ControlsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit ControlsDlg(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

    int count = 5;
    // Lower case, where the list holds "mW": it is found only if the search ignores case.
    CString unit = "mw";
    CString name = "abc";
    std::vector<std::string> log;
    bool pinged = false;
    bool ticked = false;

protected:
    BOOL OnInitDialog() override
    {
        // The list has to be filled before the base call, which copies the members to the controls
        // and looks for the unit among these strings.
        for (const char* text : {"µW", "mW", "W"}) {
            GetDlgItem(kUnits)->AddString(text);
        }
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCount, count);
        DDX_CBString(pDX, kUnits, unit);
        DDX_Text(pDX, kName, name);
        // Has to follow the DDX_Text of the same control, because it judges the value just
        // transferred. While the dialog is being filled, it also limits the edit to 5 characters.
        DDV_MaxChars(pDX, name, 5);
    }
    void OnVScroll(UINT code, UINT position, CWnd* bar) override
    {
        // Reads as control id, scroll code and position, for example "scroll 919 1 5" for the
        // scroll bar.
        log.push_back("scroll " + std::to_string(bar->GetDlgCtrlID()) + " " + std::to_string(code) + " " +
                      std::to_string(position));
    }
    void OnTimer(UINT_PTR /*id*/) override
    {
        ticked = true;
        EndWhenBothArrived();
    }

private:
    void OnChangeCount()
    {
        // Logged before the dialog may go, since the edit's text cannot be fetched afterwards.
        log.push_back("change " + GetDlgItemText(kCount));
        if (GetDlgItemText(kCount) == "q") {
            DestroyWindow();
        }
    }
    // Logs the text as it is when the focus leaves, which tells one loss of focus from another.
    void OnKillFocusCount() { log.push_back("left " + GetDlgItemText(kCount)); }
    void OnCheck() { log.push_back("check " + std::to_string(GetDlgItem(kCheck)->GetCheck())); }
    void OnCloseButton() { DestroyWindow(); }
    LRESULT OnPing(WPARAM, LPARAM)
    {
        pinged = true;
        EndWhenBothArrived();
        return 0;
    }
    // The post and the timer may come in either order, so whichever is second ends the dialog.
    void EndWhenBothArrived()
    {
        if (pinged && ticked) {
            EndDialog(IDOK);
        }
    }
};

const MessageMap& ControlsDlg::ClassMessageMap()
{
    // A notification entry matches control id and code together, which lets one edit have separate
    // handlers for a change and for the loss of focus.
    static const MessageMap map = MessageMapBuilder<ControlsDlg, CDialog>()
                                      .OnNotify(kCount, EN_CHANGE, &ControlsDlg::OnChangeCount)
                                      .OnNotify(kCount, EN_KILLFOCUS, &ControlsDlg::OnKillFocusCount)
                                      .OnNotify(kCheck, BN_CLICKED, &ControlsDlg::OnCheck)
                                      .OnCommand(kClose, &ControlsDlg::OnCloseButton)
                                      .OnMessage(UM_PING, &ControlsDlg::OnPing)
                                      .Build();
    return map;
}

// Finds the arrow by its object name among the children of the spin's widget. A name that matches
// no child gives null, which the callers do not expect.
QAbstractButton* SpinArrow(CDialog& dialog, UINT spin, const char* which)
{
    return dialog.GetDlgItem(spin)->Widget()->findChild<QAbstractButton*>(which);
}

class DialogControls : public ::testing::Test {
protected:
    DialogControls() { InstallResources(kTemplates, std::size(kTemplates)); }
    // Runs after the test's local dialogs have been destroyed.
    ~DialogControls() override { DeleteLeftWidgets(); }
    ScriptedMessageBox boxes;
};

} // namespace

TEST_F(DialogControls, EditNotificationsAreSentAtOnceForTheProgramsTextsAsForTyping)
{
    ControlsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change 5"})) << "filling the controls notifies too";
    dialog.SetDlgItemText(kCount, "12");
    // Setting the text that is already there has to notify again, hence the second "change 12".
    // QLineEdit's textChanged signal stays silent in that case.
    dialog.GetDlgItem(kCount)->SetWindowText("12");
    QTest::keyClicks(dialog.GetDlgItem(kCount)->Widget(), "3");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change 5", "change 12", "change 12", "change 123"}));
}

TEST_F(DialogControls, DialogItemIntegersAreWholeNumbersOrNothing)
{
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        int value;
    };
    // Blanks around the number are accepted; a sign in an unsigned read, trailing letters, an
    // empty text and a number beyond 32 bits all give 0 with FALSE.
    const Case cases[] = {{" 42 ", TRUE, TRUE, 42},  {"-4", TRUE, TRUE, -4},    {"-4", FALSE, FALSE, 0},
                          {"12x", TRUE, FALSE, 0},   {"", TRUE, FALSE, 0},       {"99999999999", TRUE, FALSE, 0}};
    ControlsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.SetDlgItemText(kCount, c.text);
        // Neither TRUE nor FALSE, so the check below also proves that the call wrote the flag.
        BOOL translated = -1;
        // The result is unsigned; the cast turns it back into -4 for the signed case.
        EXPECT_EQ(static_cast<int>(dialog.GetDlgItemInt(kCount, &translated, c.isSigned)), c.value);
        EXPECT_EQ(translated, c.translated);
    }
}

TEST_F(DialogControls, BuddyIntegerSpinWritesItsBuddyAndEverySpinNotifiesItsDialog)
{
    ControlsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    CDialogControl* countSpin = dialog.GetDlgItem(kCountSpin);
    // One step from 40 reaches the upper end, so the next click has nowhere to go.
    countSpin->SetRange(1, 41);
    dialog.SetDlgItemText(kCount, "40");
    dialog.log.clear();

    SpinArrow(dialog, kCountSpin, "up")->click();
    EXPECT_EQ(dialog.GetDlgItemText(kCount), "41") << "the spin starts from the typed number";
    // The buddy changes first, then the dialog gets SB_THUMBPOSITION (4) and SB_ENDSCROLL (8),
    // both already with the new position.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change 41", "scroll " + std::to_string(kCountSpin) + " 4 41",
                                                    "scroll " + std::to_string(kCountSpin) + " 8 41"}));
    dialog.log.clear();
    SpinArrow(dialog, kCountSpin, "up")->click();
    EXPECT_TRUE(dialog.log.empty()) << "nothing moves at the upper end";

    CDialogControl* filterSpin = dialog.GetDlgItem(kFilterSpin);
    filterSpin->SetRange(0, 49);
    // The spin's position and the edit's number are kept apart here: the click takes 3 to 4 while
    // the edit still shows 7. The dialog learns the position from the scroll message.
    filterSpin->SetPos(3);
    dialog.SetDlgItemText(kFilter, "7");
    SpinArrow(dialog, kFilterSpin, "up")->click();
    EXPECT_EQ(filterSpin->GetPos(), 4);
    EXPECT_EQ(dialog.GetDlgItemText(kFilter), "7") << "a plain spin leaves its buddy to the dialog";
    EXPECT_EQ(dialog.log.back(), "scroll " + std::to_string(kFilterSpin) + " 8 4");
    SpinArrow(dialog, kFilterSpin, "down")->click();
    EXPECT_EQ(filterSpin->GetPos(), 3);
}

TEST_F(DialogControls, AutomaticRadioButtonsClearOnlyTheirOwnGroupAndCheckBoxesToggle)
{
    ControlsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    // Sets D beforehand, so that clicks on A and B would show if they reached into the other
    // group.
    dialog.CheckRadioButton(kRadioC, kRadioD, kRadioD);
    dialog.GetDlgItem(kRadioA)->Click();
    dialog.GetDlgItem(kRadioB)->Click();
    // A second click on a checked radio button must leave it checked, unlike a check box.
    dialog.GetDlgItem(kRadioB)->Click();
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA, kRadioB), static_cast<int>(kRadioB));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadioA), 0u);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioC, kRadioD), static_cast<int>(kRadioD));
    dialog.GetDlgItem(kRadioC)->Click();
    dialog.GetDlgItem(kRadioD)->Click();
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioC, kRadioD), static_cast<int>(kRadioD))
        << "a plain radio button is checked by the program only";

    dialog.log.clear();
    dialog.GetDlgItem(kCheck)->Click();
    dialog.GetDlgItem(kCheck)->Click();
    // The handler reads the state itself, so these values show that the box has toggled before it
    // notifies.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"check 1", "check 0"}));
    dialog.GetDlgItem(kCheck)->EnableWindow(FALSE);
    dialog.GetDlgItem(kCheck)->Click();
    EXPECT_EQ(dialog.log.size(), 2u) << "a disabled button takes no click";
}

TEST_F(DialogControls, ScrollBarReportsLineAndPageStepsAndStaysUntilItsParentMovesIt)
{
    ControlsDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    CDialogControl* bar = dialog.GetDlgItem(kBar);
    bar->SetScrollRange(0, 10);
    bar->SetScrollPos(5);
    dialog.log.clear();
    auto* widget = static_cast<QScrollBar*>(bar->Widget());
    // Acts as the user would. Each step sends its own code (1 line down, 0 line up, 3 page down)
    // and then 8 for the end. The position stays 5 throughout because OnVScroll only logs and
    // never sets it.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    widget->triggerAction(QAbstractSlider::SliderSingleStepSub);
    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const std::string prefix = "scroll " + std::to_string(kBar) + " ";
    EXPECT_EQ(dialog.log, (std::vector<std::string>{prefix + "1 5", prefix + "8 5", prefix + "0 5", prefix + "8 5",
                                                    prefix + "3 5", prefix + "8 5"}));
    EXPECT_EQ(bar->GetScrollPos(), 5);
}

TEST_F(DialogControls, ComboStringsMatchByPrefixAndLongTextsAreRefused)
{
    ControlsDlg dialog;
    CString shownUnit;
    int limit = 0;
    ScriptedDialogDriver driver([&](CDialog& live) {
        shownUnit = live.GetDlgItem(kUnits)->GetWindowText();
        limit = static_cast<QLineEdit*>(live.GetDlgItem(kName)->Widget())->maxLength();
        live.GetDlgItem(kUnits)->SetCurSel(2);
        // With the limit of 5 still in place the edit would cut "abcdef" to "abcde", and the check
        // on OK would have nothing to refuse.
        static_cast<QLineEdit*>(live.GetDlgItem(kName)->Widget())->setMaxLength(100);
        live.SetDlgItemText(kName, "abcdef");
        live.GetDlgItem(IDOK)->Click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Enter no more than 5 characters.");
        // The refused OK left the dialog open, so the same script can correct the text. These five
        // characters take ten bytes in UTF-8.
        live.SetDlgItemText(kName, "µµµµµ");
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownUnit, "mW") << "case-insensitive prefix";
    EXPECT_EQ(limit, 5);
    EXPECT_EQ(dialog.unit, "W");
    EXPECT_EQ(dialog.name, "µµµµµ") << "characters are counted, not bytes";
}

TEST_F(DialogControls, ModelessDialogThatDestroysItselfInItsOwnHandlerIsSafe)
{
    auto dialog = std::make_unique<ControlsDlg>();
    ASSERT_TRUE(dialog->Create(kTemplateId));
    dialog->ShowWindow(SW_SHOW);
    // Both handles are taken now, because the dialog and its button can no longer be asked for
    // them after the click.
    const HWND handle = dialog->GetSafeHwnd();
    const HWND button = dialog->GetDlgItem(kClose)->GetSafeHwnd();
    // The dialog is destroyed while its button is still handling this click.
    dialog->GetDlgItem(kClose)->Click();
    EXPECT_FALSE(IsWindow(handle)) << "the handle goes at once";
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(dialog->Widget(), nullptr);
    dialog.reset();
    DeleteLeftWidgets();

    // Typing into an edit whose notification ends the dialog: the edit is still inside its key
    // handler when the dialog goes.
    ControlsDlg typed;
    ASSERT_TRUE(typed.Create(kTemplateId));
    // Emptied so that the key makes the text exactly "q", which OnChangeCount looks for; with the
    // initial 5 it would be "5q".
    typed.SetDlgItemText(kCount, "");
    QTest::keyPress(typed.GetDlgItem(kCount)->Widget(), Qt::Key_Q);
    EXPECT_EQ(typed.GetSafeHwnd(), nullptr);
    DeleteLeftWidgets();
}

TEST_F(DialogControls, PostsAndTimersArriveWhileARealModalLoopRuns)
{
    ControlsDlg dialog;
    // The fallback timer in this script has the dialog's widget as its context, so Qt drops it
    // with the widget and the reference to the dialog is not used afterwards.
    ScriptedDialogDriver driver(
        [](CDialog& live) {
            EXPECT_TRUE(live.IsWindowVisible());
            live.PostMessage(UM_PING);
            // Neither the post nor the timer is handled inside this script; both wait for the loop
            // that runs after it.
            live.SetTimer(1, 20);
            // Ends the dialog should either never arrive.
            QTimer::singleShot(5000, live.Widget(), [&live] { live.EndDialog(IDCANCEL); });
        },
        ScriptedDialogDriver::Loop::Nested);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.pinged);
    EXPECT_TRUE(dialog.ticked);
}

TEST_F(DialogControls, ARefusedValueTakesTheFocusBackWithItsTextSelected)
{
    ControlsDlg dialog;
    QWidget* focused = nullptr;
    QString selected;
    ScriptedDialogDriver driver(
        [&](CDialog& live) {
            // Qt reports a focus widget only for the active window.
            QApplication::setActiveWindow(live.Widget());
            live.GetDlgItem(kName)->SetFocus();
            // An integer field refuses this text. The focus is on the name by now, so it has to be
            // moved back to the count.
            live.SetDlgItemText(kCount, "nan");
            live.GetDlgItem(IDOK)->Click();
            focused = QApplication::focusWidget();
            selected = static_cast<QLineEdit*>(live.GetDlgItem(kCount)->Widget())->selectedText();
            // The refusal keeps the dialog open, so the script has to end it.
            live.EndDialog(IDCANCEL);
        },
        ScriptedDialogDriver::Loop::Nested);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(selected, "nan");
    EXPECT_NE(focused, nullptr);
    // "nan" was set after the focus had gone to the name, so this entry can only come from the
    // count getting the focus back and losing it again.
    EXPECT_EQ(dialog.log.back(), "left nan") << "the edit that had the focus was told it lost it";
}

TEST_F(DialogControls, ADialogIsAnOwnedWindowOfItsParent)
{
    CWnd main;
    main.CreateWindowHandle(new QWidget);
    ControlsDlg dialog(&main);
    ASSERT_TRUE(dialog.Create(kTemplateId, &main));
    // A Qt child for ownership, yet still a window of its own rather than a control inside the
    // parent.
    EXPECT_EQ(dialog.Widget()->parentWidget(), main.Widget());
    EXPECT_TRUE(dialog.Widget()->isWindow());
    // Takes the window only: the dialog object is a local variable and lives on with a null
    // handle.
    main.DestroyWindow();
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "an owned window goes with its owner";
}
