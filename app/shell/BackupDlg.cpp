/*
 * Keeps the interval's edit, its scroll bar and m_interval in step. The data exchange moves values
 * between controls and members, and each arrow click goes through the edit back into m_interval
 * and the bar.
 */
#include "shell/BackupDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"
#include "views/common/SpinArrow.h"

const MessageMap& CBackupDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CBackupDlg, CDialog>().Build();
    return map;
}

CBackupDlg::CBackupDlg(CWnd* parent) : CDialog(IDD_BACKUP, parent) {}

BOOL CBackupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogControl* bar = GetDlgItem(IDC_BACKUP_INTERVAL_BAR);
    bar->SetScrollRange(kMinInterval, kMaxInterval);
    bar->SetScrollPos(static_cast<int>(m_interval));
    return TRUE;
}

void CBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_BACKUP_ON, m_backupOn);
    DDX_Text(pDX, IDC_BACKUP_INTERVAL, m_interval);
    // Must directly follow the exchange of the same edit, as a failed check returns the focus to
    // the control exchanged last. On OK, 0 and 121 are refused.
    DDV_MinMaxUInt(pDX, m_interval, kMinInterval, kMaxInterval);
}

void CBackupDlg::OnVScroll(UINT code, UINT /*position*/, CWnd* scrollBar)
{
    const int step = SpinArrowStep(code);
    if (step == 0 || scrollBar == nullptr || scrollBar->GetDlgCtrlID() != IDC_BACKUP_INTERVAL_BAR) {
        return;
    }
    // Steps from the number in the edit, so one typed but not yet exchanged counts.
    m_interval = StepDlgItemInt(*this, IDC_BACKUP_INTERVAL, step, kMinInterval, kMaxInterval);
    GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->SetScrollPos(static_cast<int>(m_interval));
}
