/*
 * Drives the backup settings box with scripted steps and checks what the command leaves behind:
 * the frame's placement fields, the interval in the profile and the frame's timer. A test arranges
 * that state where it matters, hands its steps to RunTimedBackup and checks once the command has
 * returned. The steps must close the box themselves, with OK or Cancel. BackupTimerRuns comes last
 * in a test or loop pass, because asking stops the timer.
 */
#include "shell/AppFixture.h"

#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "support/ScriptedDialogDriver.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <QImage>
#include <QScrollBar>
#include <functional>
#include <string>

namespace {

constexpr const char* kSection = "QUORVANEKELVORY";
constexpr const char* kIntervalKey = "BACKUPINTERVAL";

// Timed Backup is run through its handler, since its menu item stays disabled.
class TimedBackup : public StartedApp {
protected:
    // Runs the command with the steps in the open box; the box's answer is not seen here.
    void RunTimedBackup(const std::function<void(CDialog&)>& steps)
    {
        // The driver has to exist before the command is sent, because the box opens and closes
        // inside the OnCmdMsg call.
        ScriptedDialogDriver driver(steps);
        frame->OnCmdMsg(ID_TIMED_BACKUP, CN_COMMAND, nullptr);
    }

    // Still running after the command: KillTimer finds it (and stops it).
    bool BackupTimerRuns() { return frame->KillTimer(ID_TIMER_BACKUP) != FALSE; }
    // A missing entry reads as 0, which lies outside the accepted 1 to 120 and so cannot pass for
    // a saved interval.
    UINT StoredInterval() { return app.GetProfileInt(kSection, kIntervalKey, 0); }
};

void Type(CDialog& dialog, const char* interval)
{
    dialog.SetDlgItemText(IDC_BACKUP_INTERVAL, interval);
}

// Triggers the slider action itself, which setting a value would bypass. The cast is unchecked, so
// the control's widget must be a QScrollBar.
void Arrow(CDialog& dialog, QAbstractSlider::SliderAction action)
{
    static_cast<QScrollBar*>(dialog.GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->Widget())->triggerAction(action);
}

} // namespace

TEST_F(TimedBackup, OkKeepsTheSettingsAndStartsTheTimer)
{
    // Only the profile is given 7, so an edit and a bar that both show 7 prove that the box opens
    // with the stored interval.
    app.WriteProfileInt(kSection, kIntervalKey, 7);
    frame->m_placement.backupOn = 1;
    RunTimedBackup([](CDialog& live) {
        EXPECT_EQ(live.IsDlgButtonChecked(IDC_BACKUP_ON), BST_CHECKED);
        EXPECT_EQ(live.GetDlgItemInt(IDC_BACKUP_INTERVAL, nullptr, FALSE), 7u);
        EXPECT_EQ(live.GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->GetScrollPos(), 7);
        const QImage image = live.Widget()->grab().toImage();
        ExpectEditTextsShown(image, *live.Widget());
        PictureFolder().Save(image, "automatic_data_backup.png");
        Type(live, "3");
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(frame->m_placement.backupOn, 1u);
    EXPECT_EQ(frame->m_placement.backupInterval, 3);
    EXPECT_EQ(StoredInterval(), 3u);
    EXPECT_TRUE(BackupTimerRuns());
}

TEST_F(TimedBackup, OkWithBackupOffStopsTheTimer)
{
    frame->m_placement.backupOn = 1;
    // Without a timer running beforehand, the last check would pass even if OK stopped nothing.
    frame->SetTimer(ID_TIMER_BACKUP, 6000);
    RunTimedBackup([](CDialog& live) {
        live.CheckDlgButton(IDC_BACKUP_ON, BST_UNCHECKED);
        live.GetDlgItem(IDOK)->Click();
    });
    EXPECT_EQ(frame->m_placement.backupOn, 0u);
    EXPECT_EQ(StoredInterval(), 10u);
    EXPECT_FALSE(BackupTimerRuns());
}

TEST_F(TimedBackup, AnIntervalOutsideOneTo120IsRefusedAndTheBoxStaysOpen)
{
    const UINT stored = StoredInterval();
    for (const char* typed : {"0", "121"}) {
        SCOPED_TRACE(typed);
        boxes.shown.clear();
        bool openAfterOk = false;
        RunTimedBackup([&](CDialog& live) {
            live.CheckDlgButton(IDC_BACKUP_ON, BST_CHECKED);
            Type(live, typed);
            live.GetDlgItem(IDOK)->Click();
            // Read before Cancel closes the box. The handle is checked too, since a result of 0
            // also stands for a rejected dialog.
            openAfterOk = live.GetSafeHwnd() != nullptr && live.Widget()->result() == 0;
            live.GetDlgItem(IDCANCEL)->Click();
        });
        EXPECT_TRUE(openAfterOk);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Please enter a positive integer between 1 and 120.");
        EXPECT_EQ(frame->m_placement.backupOn, 0u);
        EXPECT_EQ(StoredInterval(), stored) << "nothing written";
        EXPECT_FALSE(BackupTimerRuns());
    }
}

TEST_F(TimedBackup, ScrollArrowsStepByOneWithinTheRangeAndOtherCodesAreIgnored)
{
    struct Case {
        const char* typed;
        QAbstractSlider::SliderAction action;
        UINT expected;
    };
    // Line up raises the interval and line down lowers it. For 500, line down gives 499, which is
    // clamped to 120; clamping before the step would end at 119.
    const Case cases[] = {
        {"120", QAbstractSlider::SliderSingleStepSub, 120}, // line up at the top stays
        {"119", QAbstractSlider::SliderSingleStepSub, 120},
        {"120", QAbstractSlider::SliderSingleStepAdd, 119}, // line down
        {"1", QAbstractSlider::SliderSingleStepAdd, 1},
        {"500", QAbstractSlider::SliderSingleStepAdd, 120}, // typed beyond the range, clamped
        {"50", QAbstractSlider::SliderPageStepAdd, 50},
        {"50", QAbstractSlider::SliderToMaximum, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " action " + std::to_string(c.action));
        RunTimedBackup([&](CDialog& live) {
            Type(live, c.typed);
            // Taken after typing and before the arrow, so an ignored code is measured against
            // wherever the typing left the bar.
            const int before = live.GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->GetScrollPos();
            Arrow(live, c.action);
            EXPECT_EQ(live.GetDlgItemInt(IDC_BACKUP_INTERVAL, nullptr, FALSE), c.expected);
            const bool ignored = c.action != QAbstractSlider::SliderSingleStepSub &&
                                 c.action != QAbstractSlider::SliderSingleStepAdd;
            EXPECT_EQ(live.GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->GetScrollPos(),
                      ignored ? before : static_cast<int>(c.expected));
            live.GetDlgItem(IDOK)->Click();
        });
        EXPECT_EQ(frame->m_placement.backupInterval, c.expected);
    }
}

TEST_F(TimedBackup, CancelChangesNothing)
{
    app.WriteProfileInt(kSection, kIntervalKey, 12);
    frame->m_placement.backupInterval = 12;
    RunTimedBackup([](CDialog& live) {
        live.CheckDlgButton(IDC_BACKUP_ON, BST_CHECKED);
        Type(live, "5");
        // From 5 this steps to 6, and neither number may reach the checks, which expect the 12 set
        // beforehand.
        Arrow(live, QAbstractSlider::SliderSingleStepSub);
        live.GetDlgItem(IDCANCEL)->Click();
    });
    EXPECT_EQ(frame->m_placement.backupOn, 0u);
    EXPECT_EQ(frame->m_placement.backupInterval, 12);
    EXPECT_EQ(StoredInterval(), 12u);
    EXPECT_FALSE(BackupTimerRuns());
}
