#pragma once

#include "mfc/CDialog.h"

// The minimum and maximum limit of one table row, each switched on by its check box.
class CMeasurementLimitsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CMeasurementLimitsDlg(CWnd* parent = nullptr);

    CString m_title;
    int m_minOn = FALSE;
    int m_maxOn = FALSE;
    double m_min = 0.0;
    double m_max = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EnableEdits();
};
