#include "shell/BackupDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"
#include "views/SpinArrow.h"

#include <algorithm>
#include <string>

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
    DDV_MinMaxUInt(pDX, m_interval, kMinInterval, kMaxInterval);
}

void CBackupDlg::OnVScroll(UINT code, UINT /*position*/, CWnd* scrollBar)
{
    const int step = SpinArrowStep(code);
    if (step == 0 || scrollBar == nullptr || scrollBar->GetDlgCtrlID() != IDC_BACKUP_INTERVAL_BAR) {
        return;
    }
    const auto typed = static_cast<long long>(GetDlgItemInt(IDC_BACKUP_INTERVAL, nullptr, FALSE));
    m_interval = static_cast<UINT>(std::clamp<long long>(typed + step, kMinInterval, kMaxInterval));
    GetDlgItem(IDC_BACKUP_INTERVAL_BAR)->SetScrollPos(static_cast<int>(m_interval));
    SetDlgItemText(IDC_BACKUP_INTERVAL, std::to_string(m_interval).c_str());
}
