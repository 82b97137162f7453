#pragma once

#include "mfc/CDialog.h"
#include "mfc/CProgressCtrl.h"

class CBrimlow32Doc;

// The modeless box of a running 3D acquisition: a bar of the scans taken and a button that
// asks the acquisition to stop. It lives as long as the acquisition lets it; Enter, Escape and
// its close button leave it standing. While it is up, only it takes the user's input: the
// acquisition runs all waiting messages between its scans, and no command may reach the
// document meanwhile.
class CAcqProgressDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    CAcqProgressDlg();

    CProgressCtrl m_progress;
    CBrimlow32Doc* m_pDoc = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancelAcquisition();
    void OnOK() override;
    void OnCancel() override;
};
