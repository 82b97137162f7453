#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The modal 3D Azimuth Scans box: the number of scans of a 3D set with the azimuth step of each
// choice. Its OK button stays disabled, so it only shows the count and ends with Cancel.
class CAzimuthScansDlg : public CDialog {
public:
    explicit CAzimuthScansDlg(CWnd* parent = nullptr);

    // The count as decimal text on opening; the chosen item's text after OK.
    CString m_selected;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
