/*
 * Runs the backup dialog and, on OK, applies its settings to m_placement, the profile and the
 * timer.
 */
#include "shell/BackupDlg.h"
#include "shell/FramePreferences.h"
#include "shell/MainFrame.h"

#include "mfc/CWinApp.h"

void CMainFrame::OnTimedBackup()
{
    CWinApp& app = *AfxGetApp();
    // The profile's interval replaces the one in m_placement, even when the dialog is then
    // cancelled.
    m_placement.backupInterval = FramePreferences::LoadBackupInterval(app);
    CBackupDlg dialog(this);
    dialog.m_backupOn = m_placement.backupOn != 0 ? TRUE : FALSE;
    dialog.m_interval = m_placement.backupInterval;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_placement.backupOn = dialog.m_backupOn ? 1 : 0;
    m_placement.backupInterval = static_cast<std::uint16_t>(dialog.m_interval);
    FramePreferences::SaveBackupInterval(app, m_placement.backupInterval);
    // A running timer is restarted too.
    if (m_placement.backupOn != 0 && m_placement.backupInterval > 0) {
        StartBackupTimer();
    } else {
        KillTimer(ID_TIMER_BACKUP);
    }
}
