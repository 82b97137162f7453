/*
 * Runs the sensitivity dialog against a document that records each smoothing, averages and gain
 * value pushed to it, and checks when edits, spin buttons and Cancel cause a push. Run fills a
 * dialog, lets a test's steps act on it inside a nested event loop and cancels it if it is still
 * open. The recorder forwards to the real document, so both the order of pushes and the resulting
 * settings can be read. Pushes build up in the shared document, so tests that run several cases
 * clear them before each one.
 */
#include "document/BrimlowDoc.h"
#include "document/dialogs/SensitivityDlg.h"
#include "mfc/CWinApp.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Push = std::pair<std::string, int>;
using Pushes = std::vector<Push>;

// Records what the dialog pushes, and keeps it as the document does.
class RecordingDoc final : public CBrimlow32Doc {
public:
    void SetSmoothing(int n) override
    {
        // The push is noted with its kind before the base class acts on it, so one list keeps the
        // order across all three setters.
        pushes.emplace_back("smoothing", n);
        CBrimlow32Doc::SetSmoothing(n);
    }
    void SetAverages(int n) override
    {
        pushes.emplace_back("averages", n);
        CBrimlow32Doc::SetAverages(n);
    }
    void SetGain(WORD gain) override
    {
        pushes.emplace_back("gain", gain);
        CBrimlow32Doc::SetGain(gain);
    }

    Pushes pushes;
};

QLineEdit* EditOf(CDialog& dialog, UINT id)
{
    return static_cast<QLineEdit*>(dialog.GetDlgItem(static_cast<int>(id))->Widget());
}

// Replaces the edit's text by typing, as a user does.
void Type(CDialog& dialog, UINT id, const char* text)
{
    QLineEdit* edit = EditOf(dialog, id);
    edit->setFocus();
    edit->selectAll();
    // Keys arrive one at a time and the edit changes after each, so typing "12" passes through
    // "1". Tests that count pushes have to expect these intermediate values too.
    QTest::keyClicks(edit, text);
}

void ClickSpinUp(CDialog& dialog, UINT spin)
{
    // The spin control is a composite widget whose upper button is found by its object name, "up";
    // without such a child findChild returns null.
    dialog.GetDlgItem(static_cast<int>(spin))->Widget()->findChild<QAbstractButton*>("up")->click();
}

class SensitivityDialog : public ::testing::Test {
protected:
    SensitivityDialog()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        // The document is a fixture member, so the framework must not delete it when it closes.
        doc.m_bAutoDelete = FALSE;
        frame.activeDocument = &doc;
    }
    ~SensitivityDialog() override { DeleteLeftWidgets(); }

    // Opens the dialog for the values and runs the steps inside its own event loop; it ends with
    // Cancel unless the steps end it.
    INT_PTR Run(short filter, short averages, int headClass, short gain, const std::function<void(CDialog&)>& steps)
    {
        CSensitivityDlg dialog;
        dialog.m_pDoc = &doc;
        dialog.m_headClass = headClass;
        dialog.m_filter = filter;
        dialog.m_averages = averages;
        (headClass == 1 ? dialog.m_gainClass1 : dialog.m_gainClass0) = gain;
        ScriptedDialogDriver driver(
            [&](CDialog& live) {
                // Qt gives a widget keyboard focus only inside the active window, and the steps
                // depend on focus moving between the edits.
                QApplication::setActiveWindow(live.Widget());
                steps(live);
                // Steps that end the dialog themselves leave no window handle, and clicking Cancel
                // is then skipped. In all other cases the click is what lets DoModal return.
                if (live.GetSafeHwnd() != nullptr) {
                    live.GetDlgItem(IDCANCEL)->Click();
                }
            },
            ScriptedDialogDriver::Loop::Nested);
        return dialog.DoModal();
    }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    RecordingDoc doc;
};

} // namespace

TEST_F(SensitivityDialog, OpensWithTheValuesPushingNothingAndWithOkDisabled)
{
    Run(7, 4, 0, 20, [&](CDialog& live) {
        EXPECT_TRUE(doc.pushes.empty()) << "the first fill of the edits is not pushed";
        EXPECT_EQ(live.GetDlgItemText(IDC_FILTER), "7");
        EXPECT_EQ(live.GetDlgItemText(IDC_AVERAGES), "4");
        EXPECT_EQ(live.GetDlgItemText(IDC_GAIN_CLASS0), "20");
        // The spin counts odd widths, not units: position n stands for width 2n + 1, so a width of
        // 7 is position 3.
        EXPECT_EQ(live.GetDlgItem(IDC_FILTER_SPIN)->GetPos(), 3);
        EXPECT_FALSE(live.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(live.GetCheckedRadioButton(IDC_SENSITIVITY_USER, IDC_SENSITIVITY_HIGH),
                  static_cast<int>(IDC_SENSITIVITY_USER));
        live.GetDlgItem(IDC_SENSITIVITY_HIGH)->Click();
        EXPECT_EQ(live.GetCheckedRadioButton(IDC_SENSITIVITY_USER, IDC_SENSITIVITY_HIGH),
                  static_cast<int>(IDC_SENSITIVITY_USER))
            << "only User is ever selected";
        QTest::keyClick(live.Widget(), Qt::Key_Return);
        EXPECT_NE(live.GetSafeHwnd(), nullptr) << "Enter does not accept the dialog";
    });
    // Checked again after Run because it closes the dialog with Cancel, which must not push
    // anything from the dialog itself.
    EXPECT_TRUE(doc.pushes.empty());
}

// One step up from 7 moves the spin from 3 to 4 and shows 2 * 4 + 1 = 9. At 99 the top is reached,
// so the text stays and nothing is pushed.
TEST_F(SensitivityDialog, SpinningTheFilterShowsTheNextOddWidthAndPushesIt)
{
    struct Case {
        short filter;
        const char* shown;
    };
    for (const Case c : {Case{7, "9"}, Case{11, "13"}, Case{99, "99"}}) {
        SCOPED_TRACE(c.filter);
        doc.pushes.clear();
        Run(c.filter, 1, -1, 0, [&](CDialog& live) {
            ClickSpinUp(live, IDC_FILTER_SPIN);
            EXPECT_EQ(live.GetDlgItemText(IDC_FILTER), c.shown);
        });
        const Pushes expected = c.filter == 99 ? Pushes{} : Pushes{{"smoothing", std::stoi(c.shown)}};
        EXPECT_EQ(doc.pushes, expected);
    }
}

// The odd-number rule is applied when focus leaves the edit, not while typing, since 12 could be
// on its way to 121 or be corrected. By then 12 has already been pushed, and the spin has followed
// it to 12 / 2 = 6.
TEST_F(SensitivityDialog, TypedWidthIsPushedAtOnceAndAnEvenOneIsRefusedWhenLeavingTheEdit)
{
    Run(7, 1, 0, 0, [&](CDialog& live) {
        Type(live, IDC_FILTER, "12");
        EXPECT_EQ(doc.pushes, (Pushes{{"smoothing", 1}, {"smoothing", 12}}));
        EXPECT_EQ(live.GetDlgItem(IDC_FILTER_SPIN)->GetPos(), 6);
        EXPECT_TRUE(boxes.shown.empty());

        live.GetDlgItem(IDC_AVERAGES)->SetFocus();
        // A failed ASSERT returns from this lambda only; Run then still finds the dialog open and
        // cancels it.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The filter width must be an odd number.");
        EXPECT_EQ(CWnd::GetFocus(), live.GetDlgItem(IDC_FILTER)) << "the focus comes back";
        EXPECT_EQ(EditOf(live, IDC_FILTER)->selectedText(), "12");

        Type(live, IDC_FILTER, "13");
        live.GetDlgItem(IDC_AVERAGES)->SetFocus();
        EXPECT_EQ(boxes.shown.size(), 1u) << "an odd width may leave";
    });
}

TEST_F(SensitivityDialog, ValuesOutsideTheDialogsRangesAreNotPushed)
{
    Run(7, 4, 1, 10, [&](CDialog& live) {
        Type(live, IDC_AVERAGES, "-5");
        Type(live, IDC_AVERAGES, "0");
        Type(live, IDC_FILTER, "-3");
        // The text is set in one go because typing "100" would pass through 1, which is in range
        // and would be pushed. The same holds for 160 below.
        live.SetDlgItemText(IDC_FILTER, "100");
        live.SetDlgItemText(IDC_GAIN_CLASS1, "160");
        EXPECT_TRUE(doc.pushes.empty());
        Type(live, IDC_AVERAGES, "40");
        Type(live, IDC_GAIN_CLASS1, "159");
        // Typing 40 yields 4 and 40, and typing 159 yields 1, 15 and 159. The first 4 is pushed
        // although the dialog opened with that value, so pushes are not filtered for equality.
        EXPECT_EQ(doc.pushes, (Pushes{{"averages", 4}, {"averages", 40}, {"gain", 1}, {"gain", 15}, {"gain", 159}}));
    });
}

// Class 0 shows a gain edit and spin with a range of 0 to 139, class 1 another pair with 0 to 159,
// and any other class tried here shows neither.
TEST_F(SensitivityDialog, HeadClassChoosesTheGainPairAndItsRange)
{
    struct Case {
        int headClass;
        bool class0Shown;
        bool class1Shown;
    };
    for (const Case c : {Case{-1, false, false}, Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.headClass);
        doc.pushes.clear();
        Run(7, 1, c.headClass, 0, [&](CDialog& live) {
            for (const UINT id : {IDC_GAIN_CLASS0, IDC_GAIN_CLASS0_SPIN}) {
                EXPECT_EQ(live.GetDlgItem(id)->IsWindowVisible() != FALSE, c.class0Shown);
            }
            for (const UINT id : {IDC_GAIN_CLASS1, IDC_GAIN_CLASS1_SPIN}) {
                EXPECT_EQ(live.GetDlgItem(id)->IsWindowVisible() != FALSE, c.class1Shown);
            }
            // The start value of -1 lies outside both ranges, so a GetRange that left its outputs
            // untouched would fail the checks.
            int lower = -1;
            int upper = -1;
            if (c.class0Shown || c.class1Shown) {
                live.GetDlgItem(c.class0Shown ? IDC_GAIN_CLASS0_SPIN : IDC_GAIN_CLASS1_SPIN)->GetRange(lower, upper);
                EXPECT_EQ(lower, 0);
                EXPECT_EQ(upper, c.class0Shown ? 139 : 159);
            }
            ClickSpinUp(live, IDC_AVERAGES_SPIN);
            ClickSpinUp(live, IDC_FILTER_SPIN);
        });
        EXPECT_EQ(doc.pushes, (Pushes{{"averages", 2}, {"smoothing", 9}})) << "filter and averages work for any head";
    }
}

TEST_F(SensitivityDialog, CancelRestoresGainSmoothingAndAveragesTheCommandStartedWith)
{
    doc.m_settings.headClass = 0;
    doc.m_settings.gain = 30;
    doc.m_settings.smoothing = 5;
    doc.m_settings.averages = 8;
    std::string shownGain;
    // The driver is set up before OnSensitivity because that call creates the dialog and blocks
    // until it closes. The gain text is copied to a local, as the controls are gone by the time it
    // is compared.
    ScriptedDialogDriver driver(
        [&](CDialog& live) {
            QApplication::setActiveWindow(live.Widget());
            shownGain = live.GetDlgItemText(IDC_GAIN_CLASS0);
            ClickSpinUp(live, IDC_FILTER_SPIN);
            Type(live, IDC_AVERAGES, "20");
            ClickSpinUp(live, IDC_GAIN_CLASS0_SPIN);
            EXPECT_EQ(doc.m_settings.smoothing, 7u) << "in effect while the dialog is open";
            EXPECT_EQ(doc.m_settings.averages, 20u);
            EXPECT_EQ(doc.m_settings.gain, 31);
            live.GetDlgItem(IDCANCEL)->Click();
        },
        ScriptedDialogDriver::Loop::Nested);
    doc.OnSensitivity();
    EXPECT_EQ(shownGain, "30");
    // The live pushes had changed gain, smoothing and averages to 31, 7 and 20, so these checks
    // show that Cancel brings back the starting values.
    EXPECT_EQ(doc.m_settings.gain, 30);
    EXPECT_EQ(doc.m_settings.smoothing, 5u);
    EXPECT_EQ(doc.m_settings.averages, 8u);
}
