/*
 * Runs the axes and timing dialogs of the time statistics modally, with a script in place of the
 * user, and checks messages, answers and the values handed back. A test fills the dialog's
 * members, RunWithOk performs its steps on the live dialog and presses OK, and the members are
 * read again after the dialog has closed. Message boxes are caught by ScriptedMessageBox, whose
 * list is emptied at the start of a run. The table tests rely on a refused OK giving a message and
 * IDCANCEL, and an accepted one giving no message and IDOK.
 */
#include "views/timestats/TimeStatAxesDlg.h"
#include "views/timestats/TimeStatTimingDlg.h"

#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "win32/HelpCommands.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "support/TestPicture.h"

#include <QImage>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace {

// Triggers a scroll bar action as a click on the spin would. The id must belong to a scroll bar of
// the live dialog, since the cast is not checked. In these dialogs SliderSingleStepSub raises the
// value and SliderSingleStepAdd lowers it.
void Arrow(CDialog& dialog, UINT bar, QAbstractSlider::SliderAction action)
{
    static_cast<QScrollBar*>(dialog.GetDlgItem(static_cast<int>(bar))->Widget())->triggerAction(action);
}

class TimeStatDialogs : public ::testing::Test {
protected:
    // Points the configuration folder at a temporary one, so the tests do not touch the user's own
    // settings. The members, app included, are already constructed when this body runs.
    TimeStatDialogs()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
    }
    // Runs while app, frame and boxes still exist, because members are destroyed after the
    // destructor's body.
    ~TimeStatDialogs() override { DeleteLeftWidgets(); }

    // Runs the dialog with the steps and then OK; the answer and the last message shown.
    INT_PTR RunWithOk(CDialog& dialog, const std::function<void(CDialog&)>& steps = {})
    {
        // Drops messages of an earlier run, so LastMessage speaks for this one.
        boxes.shown.clear();
        // The driver has to be in place before DoModal, which does not return until the dialog is
        // closed. It refers to steps by reference, which is sound because both live until this
        // method returns.
        ScriptedDialogDriver driver([&](CDialog& live) {
            // Calling an empty std::function throws, and the default argument is an empty one.
            if (steps) {
                steps(live);
            }
            live.GetDlgItem(IDOK)->Click();
        });
        return dialog.DoModal();
    }
    // Gives "" when no box was shown, which the tables use as the sign of success. If several
    // boxes came up, the earlier ones are not reported.
    std::string LastMessage() const { return boxes.shown.empty() ? "" : boxes.shown.back().text; }

    // Declared first and so destroyed last: the folder outlives app and frame. The frame is built
    // from app, so app has to stay above it.
    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
};

// Seconds at one sample per second, X 0..100 of at most 4096, Y of an angle.
void SetUpAxes(CTimeStatAxesDlg& dialog)
{
    // The tables change single values of this valid state. At one sample per second a span in
    // seconds equals its number of samples, and the step of 0.1 gives the smallest Y range of 0.5
    // named in the messages.
    dialog.m_xMin = 0.0f;
    dialog.m_xMax = 100.0f;
    dialog.m_xUnits = 0;
    dialog.m_rate = 1;
    dialog.m_rateUnit = 0;
    dialog.m_xMaxAllowed = 4096.0f;
    dialog.m_yMin = 0.0f;
    dialog.m_yMax = 10.0f;
    dialog.m_yStep = 0.1f;
    dialog.m_yMaxAllowed = 180.0f;
    dialog.m_yMinAllowed = 0.0f;
}

// One sample per second for 100 seconds.
void SetUpTiming(CTimeStatTimingDlg& dialog)
{
    dialog.m_rate = 1;
    dialog.m_rateUnit = 0;
    dialog.m_duration = 100;
    dialog.m_durationUnit = 0;
}

} // namespace

TEST_F(TimeStatDialogs, AxesChecksRunInOrderAndTheLastFailingXCheckIsShown)
{
    struct Case {
        const char* what;
        std::function<void(CTimeStatAxesDlg&)> change;
        std::string message; // "" closes with OK
    };
    // Rows differ from SetUpAxes only in what their function changes. At one sample per second, 0
    // to 3 seconds is 3 samples and refused, while 0 to 6 seconds is 6 and passes the rule of more
    // than 5.
    const Case cases[] = {
        {"valid", [](CTimeStatAxesDlg&) {}, ""},
        {"manual in seconds", [](CTimeStatAxesDlg& d) { d.m_manual = TRUE; },
         "The X axis must be points when data is collected manually"},
        {"too many points",
         [](CTimeStatAxesDlg& d) {
             // The limit in the message is the one set here, 100 seconds; the requested 150 lies
             // above it.
             d.m_xMaxAllowed = 100.0f;
             d.m_xMax = 150.0f;
         },
         "You have requested too many points\nfor the X axis.  Either increase\nthe Min value or decrease the Max "
         "value.\nMax allowed is 100 seconds.\nTo increase this limit change the Duration field in the Options-Timing "
         "dialog."},
        {"0 to 3 seconds", [](CTimeStatAxesDlg& d) { d.m_xMax = 3.0f; },
         "X Variable\nThe Min//Max range is too small\n Range must be greater than 5 samples"},
        {"0 to 6 seconds", [](CTimeStatAxesDlg& d) { d.m_xMax = 6.0f; }, ""},
        {"0 to 3 seconds automatic", [](CTimeStatAxesDlg& d) {
             // The same 3 seconds that were refused above: with the X axis automatic, the range
             // rule does not apply.
             d.m_xMax = 3.0f;
             d.m_xAuto = TRUE;
         },
         ""},
        {"small range and a minimum below the limit",
         [](CTimeStatAxesDlg& d) {
             // Two rules are broken at once: 0.5 to 3 is just 2.5 samples, and 0.5 is below the
             // lowest allowed 1.0. The message expected is that of the minimum, the later check.
             d.m_xMax = 3.0f;
             d.m_xMinAllowed = 1.0f;
             d.m_xMin = 0.5f;
         },
         "X Variable\nVariable is less than minimum allowed\n XMinVal > 1.0"},
        {"Y range too small", [](CTimeStatAxesDlg& d) { d.m_yMax = 0.3f; },
         "Y Variable\nThe Min//Max range is too small\nfYMax must be > 0.500"},
        {"negative Y range too small",
         [](CTimeStatAxesDlg& d) {
             d.m_yMinAllowed = -90.0f;
             d.m_yMin = -2.0f;
             d.m_yMax = -2.6f;
         },
         "Y Variable\nThe Min//Max range is too small\nfYMax must be > -2.500"},
        {"Y above its limit", [](CTimeStatAxesDlg& d) { d.m_yMax = 200.0f; },
         "Y Variable\nVariable is greater than maximum allowed\n YMaxVal <= 180.000"},
        {"Y ignored when automatic",
         [](CTimeStatAxesDlg& d) {
             // 200 is above the limit of 180, as in the row that is refused, but it was not typed
             // and Y is automatic.
             d.m_yMax = 200.0f;
             d.m_yAuto = TRUE;
         },
         ""},
        {"X max beyond any integer", [](CTimeStatAxesDlg& d) { d.m_xMax = 1e30f; },
         "You have requested too many points\nfor the X axis.  Either increase\nthe Min value or decrease the Max "
         "value.\nMax allowed is 4096 seconds.\nTo increase this limit change the Duration field in the Options-Timing "
         "dialog."},
        // A rate of 0 makes the view's limit infinite and every time span 0 samples.
        {"rate 0",
         [](CTimeStatAxesDlg& d) {
             // With an infinite limit, 1e30 is not too many points. The range rule refuses it
             // instead, as 0 samples are not more than 5.
             d.m_rate = 0;
             d.m_xMaxAllowed = std::numeric_limits<float>::infinity();
             d.m_xMax = 1e30f;
         },
         "X Variable\nThe Min//Max range is too small\n Range must be greater than 5 samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTimeStatAxesDlg dialog;
        // The order matters: the defaults go in first, then the row's change on top of them.
        SetUpAxes(dialog);
        c.change(dialog);
        const INT_PTR answer = RunWithOk(dialog);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(answer, c.message.empty() ? IDOK : IDCANCEL);
        // back() on an empty list is undefined, so caption and style are looked at only when a
        // message is expected.
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.shown.back().caption, "Parameter error");
            EXPECT_EQ(boxes.shown.back().style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        }
    }
}

// With Y automatic, Y values the user typed meet the Y rules; the ones the box opened with do
// not have to (a rescaled range may lie below the lowest allowed).
TEST_F(TimeStatDialogs, AxesHoldTypedYValuesToTheYRulesAlsoWhenAutomatic)
{
    struct Case {
        const char* yMin;
        const char* yMax;
        std::string message; // "" closes with OK
    };
    // The lower bound for the maximum is the minimum plus 0.5, so 5 gives 5.500. For 1e20 the 0.5
    // is lost in float precision, and the message shows the nearest float written out in full. The
    // last row, 1 to 20, meets the rules.
    const Case cases[] = {
        {"5", "1", "Y Variable\nThe Min//Max range is too small\nfYMax must be > 5.500"},
        {"1e20", "10", "Y Variable\nThe Min//Max range is too small\nfYMax must be > 100000002004087734272.000"},
        {"0", "1e20", "Y Variable\nVariable is greater than maximum allowed\n YMaxVal <= 180.000"},
        {"1", "20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yMin) + " to " + c.yMax);
        CTimeStatAxesDlg dialog;
        SetUpAxes(dialog);
        dialog.m_yAuto = TRUE;
        const INT_PTR answer = RunWithOk(dialog, [&](CDialog& live) {
            // The values go into the edit fields of the open dialog, which makes them typed
            // values; setting the members beforehand would not.
            live.SetDlgItemText(IDC_TS_Y_MIN, c.yMin);
            live.SetDlgItemText(IDC_TS_Y_MAX, c.yMax);
        });
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(answer, c.message.empty() ? IDOK : IDCANCEL);
    }
    CTimeStatAxesDlg rescaled;
    SetUpAxes(rescaled);
    rescaled.m_yAuto = TRUE;
    // Below the lowest allowed 0, but the box opens with it and nobody edits it, so OK accepts it.
    rescaled.m_yMin = -0.2f;
    EXPECT_EQ(RunWithOk(rescaled), IDOK) << LastMessage();
}

TEST_F(TimeStatDialogs, AxesSpinsStepWithinTheLimitsAndKeepTheRangeOpen)
{
    CTimeStatAxesDlg dialog;
    SetUpAxes(dialog);
    // The range starts just 0.05 wide, so that one step down would put the maximum below the
    // minimum: 3.0 - 0.1 = 2.9, under 2.95. The spin gives 2.95 + 1 = 3.95 instead.
    dialog.m_yMin = 2.95f;
    dialog.m_yMax = 3.0f;
    RunWithOk(dialog, [](CDialog& live) {
        Arrow(live, IDC_TS_Y_MAX_SPIN, QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_Y_MAX), "3.95"); // stopped one unit above the minimum
        // From 3.95 one step of 0.1 up; nothing stands in the way, so the plain step applies.
        Arrow(live, IDC_TS_Y_MAX_SPIN, QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_Y_MAX), "4.05");
        Arrow(live, IDC_TS_X_MAX_SPIN, QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_X_MAX), "101");
        // Far above the maximum of 101, so the step up is brought back to 101 - 1 = 100.
        live.SetDlgItemText(IDC_TS_X_MIN, "4096");
        Arrow(live, IDC_TS_X_MIN_SPIN, QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_X_MIN), "100"); // kept below the maximum
        Arrow(live, IDC_TS_X_MIN_SPIN, QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_X_MIN), "100"); // only the arrows act
        // Needed for OK to succeed: 100 to 101 would be a single sample, and the range rule asks
        // for more than 5. The members checked below are filled from an accepted dialog.
        live.SetDlgItemText(IDC_TS_X_MIN, "0");
    });
    EXPECT_FLOAT_EQ(dialog.m_yMax, 4.05f);
    EXPECT_FLOAT_EQ(dialog.m_xMax, 101.0f);
}

TEST_F(TimeStatDialogs, AxesUnitChangeConvertsTheRangeAndItsLimits)
{
    CTimeStatAxesDlg dialog;
    SetUpAxes(dialog);
    // Multiples of 60, so the change to minutes gives whole numbers: 120 seconds become 2 minutes
    // and the limit of 600 becomes 10.
    dialog.m_xMax = 120.0f;
    dialog.m_xMaxAllowed = 600.0f;
    RunWithOk(dialog, [](CDialog& live) {
        live.GetDlgItem(IDC_TS_X_UNITS)->SetCurSel(1);
        // Choosing an entry by SetCurSel sends no CBN_SELCHANGE, so the test sends the
        // notification itself; without it the dialog would not convert the range.
        live.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TS_X_UNITS, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(live.GetDlgItem(IDC_TS_X_UNITS)->GetSafeHwnd()));
        EXPECT_EQ(live.GetDlgItemText(IDC_TS_X_MAX), "2");
    });
    EXPECT_EQ(dialog.m_xUnits, 1);
    EXPECT_FLOAT_EQ(dialog.m_xMax, 2.0f);
    EXPECT_FLOAT_EQ(dialog.m_xMaxAllowed, 10.0f);
}

TEST_F(TimeStatDialogs, TimingChecksTheRateThePointsAndTheMemory)
{
    struct Case {
        const char* what;
        UINT rate;
        int rateUnit;
        UINT duration;
        int durationUnit;
        BOOL manual;
        UINT points;
        WORD sets;
        WORD maxRate;
        std::string message;
    };
    // Duration unit 1 is minutes and 3 is points. A rate equal to the limit passes, as 10 of 10
    // does. 5 per second for 120 minutes is 36000 points; 30000 points last 6000 seconds, hence
    // the 100 minutes in the message. For memory, points times sets counts: 30000 by 8 is
    // accepted, 30000 by 10 is not.
    const Case cases[] = {
        {"10 per second for 100 seconds", 10, 0, 100, 0, FALSE, 0, 2, 10, ""},
        {"too fast", 6, 0, 100, 0, FALSE, 0, 1, 5, "Data Rate is Too High"},
        {"5 per second for 120 minutes", 5, 0, 120, 1, FALSE, 0, 1, 5,
         "Too many points are being asked for\neither reduce acquisition rate\n or acquisition time\nMax allowed is "
         "100 minutes."},
        {"30000 points of 10 sets", 1, 0, 30000, 3, FALSE, 0, 10, 5, "Global memory not available"},
        {"manual 30000 points of 8 sets", 1, 0, 1, 0, TRUE, 30000, 8, 5, ""},
        {"manual 3 points", 1, 0, 1, 0, TRUE, 3, 1, 5, "Please enter a positive integer between 5 and 30000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTimeStatTimingDlg dialog;
        // Just the limit per second is given; a later test shows the other two being worked out
        // from it.
        dialog.m_rateLimits[0] = c.maxRate;
        dialog.m_rate = c.rate;
        dialog.m_rateUnit = c.rateUnit;
        dialog.m_duration = c.duration;
        dialog.m_durationUnit = c.durationUnit;
        dialog.m_manual = c.manual;
        dialog.m_points = c.points;
        dialog.m_dataSets = c.sets;
        const INT_PTR answer = RunWithOk(dialog);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(answer, c.message.empty() ? IDOK : IDCANCEL);
    }
}

TEST_F(TimeStatDialogs, TimingOkComputesThePointsAndAUnitChangeConvertsTheDuration)
{
    CTimeStatTimingDlg dialog;
    dialog.m_rateLimits[0] = 5;
    dialog.m_rate = 5;
    dialog.m_rateUnit = 0;
    dialog.m_duration = 120;
    dialog.m_durationUnit = 0;
    // A stale number on purpose: OK has to replace it with the product of rate and duration.
    dialog.m_points = 1000;
    ASSERT_EQ(RunWithOk(dialog,
                        [](CDialog& live) {
                            live.GetDlgItem(IDC_TS_DURATION_UNIT)->SetCurSel(1);
                            live.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TS_DURATION_UNIT, CBN_SELCHANGE),
                                             reinterpret_cast<LPARAM>(live.GetDlgItem(IDC_TS_DURATION_UNIT)->GetSafeHwnd()));
                            EXPECT_EQ(live.GetDlgItemText(IDC_TS_DURATION), "2");
                            Arrow(live, IDC_TS_RATE_SPIN, QAbstractSlider::SliderSingleStepSub);
                            EXPECT_EQ(live.GetDlgItemText(IDC_TS_RATE), "5"); // at the limit of 5 per second
                            // No notification follows this time. The next step still goes past 5,
                            // so the spin takes its limit from the unit selected at that moment,
                            // and the rate itself is not converted.
                            live.GetDlgItem(IDC_TS_RATE_UNIT)->SetCurSel(1);
                            Arrow(live, IDC_TS_RATE_SPIN, QAbstractSlider::SliderSingleStepSub);
                            EXPECT_EQ(live.GetDlgItemText(IDC_TS_RATE), "6");
                        }),
              IDOK);
    // 5 per second is 5 * 60 = 300 per minute and 5 * 3600 = 18000 per hour.
    EXPECT_EQ(dialog.m_rateLimits[1], 300);
    EXPECT_EQ(dialog.m_rateLimits[2], 18000);
    EXPECT_EQ(dialog.m_duration, 2u);
    EXPECT_EQ(dialog.m_durationUnit, 1);
    EXPECT_EQ(dialog.m_rate, 6u);
    EXPECT_EQ(dialog.m_points, 12u); // 6 per minute for 2 minutes
}

TEST_F(TimeStatDialogs, UnitBoxesChooseFromTheirListOnly)
{
    CTimeStatAxesDlg axes;
    SetUpAxes(axes);
    // 10 samples at one per second, enough for the range rule, so OK is not refused for another
    // reason.
    axes.m_xMax = 10.0f;
    ASSERT_EQ(RunWithOk(axes, [](CDialog& live) {
        QWidget* units = live.GetDlgItem(IDC_TS_X_UNITS)->Widget();
        units->setFocus();
        // The text matches no entry. An editable Qt combo box would add it to the list on Return,
        // so the count of 4 shows that nothing was inserted.
        QTest::keyClicks(units, "Days");
        QTest::keyClick(units, Qt::Key_Return);
        EXPECT_EQ(live.GetDlgItem(IDC_TS_X_UNITS)->GetCount(), 4);
    }),
              IDOK);
    EXPECT_EQ(axes.m_xUnits, 0);
    EXPECT_FLOAT_EQ(axes.m_xMax, 10.0f);

    CTimeStatTimingDlg timing;
    SetUpTiming(timing);
    ASSERT_EQ(RunWithOk(timing, [](CDialog& live) {
        for (const UINT id : {IDC_TS_RATE_UNIT, IDC_TS_DURATION_UNIT}) {
            QWidget* units = live.GetDlgItem(static_cast<int>(id))->Widget();
            units->setFocus();
            QTest::keyClicks(units, "Weeks");
            QTest::keyClick(units, Qt::Key_Return);
            EXPECT_EQ(live.GetDlgItem(static_cast<int>(id))->GetCurSel(), 0) << id;
        }
    }),
              IDOK);
    EXPECT_EQ(timing.m_rateUnit, 0);
    EXPECT_EQ(timing.m_durationUnit, 0);
    // 1 per second for 100 seconds: the computed points confirm that both units were still
    // seconds.
    EXPECT_EQ(timing.m_points, 100u);
}

TEST_F(TimeStatDialogs, F1InTheTimingBoxAsksForTheHelpOfTheFocusedControlAsAPopup)
{
    CTimeStatTimingDlg timing;
    SetUpTiming(timing);
    RunWithOk(timing, [](CDialog& live) {
        for (const UINT id : {IDC_TS_RATE, IDC_TS_DURATION_UNIT, IDC_TS_MANUAL}) {
            QWidget* control = live.GetDlgItem(static_cast<int>(id))->Widget();
            // The focus has to move first, since the help asked for belongs to the focused
            // control.
            control->setFocus();
            QTest::keyClick(control, Qt::Key_F1);
        }
    });
    // Help contexts of controls are the control id plus 0x50000, the base MFC uses for them. The
    // requests are compared in the order of the key presses.
    const std::vector<std::pair<DWORD, UINT>> expected{{0x50000 + IDC_TS_RATE, HELP_CONTEXTPOPUP},
                                                       {0x50000 + IDC_TS_DURATION_UNIT, HELP_CONTEXTPOPUP},
                                                       {0x50000 + IDC_TS_MANUAL, HELP_CONTEXTPOPUP}};
    EXPECT_EQ(frame.helpRequests, expected);
    for (const auto& request : expected) {
        // Taking the base off again gives the control id, under which the help text is stored as a
        // string; an empty result means that the control has none.
        EXPECT_FALSE(LoadString(request.first - 0x50000).empty()) << "help text of control " << request.first - 0x50000;
    }
}

TEST_F(TimeStatDialogs, BoxesRenderWithTheirControls)
{
    CTimeStatAxesDlg axes;
    SetUpAxes(axes);
    RunWithOk(axes, [](CDialog& live) {
        // Grabbed inside the steps, while the dialog is open and before OK is pressed. The answer
        // is not checked here, as the pictures are the point.
        const QImage image = live.Widget()->grab().toImage();
        ExpectEditTextsShown(image, *live.Widget());
        PictureFolder().Save(image, "time_stat_axes.png");
    });
    CTimeStatTimingDlg timing;
    timing.m_rate = 10;
    timing.m_rateUnit = 0;
    timing.m_duration = 1000;
    // Duration unit 3 counts points, so the picture shows the box with 1000 points as its
    // duration.
    timing.m_durationUnit = 3;
    timing.m_points = 1000;
    RunWithOk(timing, [](CDialog& live) {
        const QImage image = live.Widget()->grab().toImage();
        ExpectEditTextsShown(image, *live.Widget());
        PictureFolder().Save(image, "time_stat_timing.png");
    });
}
