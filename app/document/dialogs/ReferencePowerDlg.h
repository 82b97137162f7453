#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The modal Reference Power box: the power of the reference measurement, 1 to 1000, and its unit.
class CReferencePowerDlg : public CDialog {
public:
    explicit CReferencePowerDlg(CWnd* parent = nullptr);

    CString m_unit; // as shown (UTF-8)
    float m_referencePower = 0.0f;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
