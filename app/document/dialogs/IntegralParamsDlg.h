#pragma once

#include "mfc/CDialog.h"

// The modal Integral Parameters box: the wavelength and the angular limit of the integrals of the
// MFD mode, the limit from 0 to the document's angle range.
class CIntegralParamsDlg : public CDialog {
public:
    explicit CIntegralParamsDlg(CWnd* parent = nullptr);

    float m_angularLimit = 0.0f; // degrees
    float m_wavelength = 0.0f;   // nm
    float m_limitUpperBound = 90.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
