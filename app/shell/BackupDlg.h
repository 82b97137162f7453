#pragma once

#include "mfc/CDialog.h"

// The "Automatic Data Backup" box: backup on or off and the interval, which OK accepts only
// from 1 to 120. The scroll bar's arrows step the interval by one within that range.
class CBackupDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    static constexpr UINT kMinInterval = 1;
    static constexpr UINT kMaxInterval = 120;

    explicit CBackupDlg(CWnd* parent = nullptr);

    BOOL m_backupOn = FALSE;
    UINT m_interval = 10;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;
};
