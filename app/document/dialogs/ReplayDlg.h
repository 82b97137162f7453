#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CBrimlow32Doc;

// The modeless Replay box of the replay mode: choosing an azimuth shows that scan of the 3D set
// as the profile. It lives as long as the mode; Cancel, Escape and its close box leave the mode.
class CReplayDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    CReplayDlg(CBrimlow32Doc* doc, WORD azimuthScans);

    // The azimuth of scan i of n in degrees.
    static float ScanAzimuth(int i, int n);

    CString m_selected;
    CBrimlow32Doc* m_pDoc;
    WORD m_azimuthScans;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter chooses nothing: the box has no OK.
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelectScan();
};
