/*
 * Exchanges the wavelength and the angular limit; m_limitUpperBound has to be set before the
 * exchange, which checks the limit against it.
 */
#include "document/dialogs/IntegralParamsDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

CIntegralParamsDlg::CIntegralParamsDlg(CWnd* parent) : CDialog(IDD_INTEGRAL_PARAMETERS, parent) {}

void CIntegralParamsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ANGULAR_LIMIT, m_angularLimit);
    DDV_MinMaxFloat(pDX, m_angularLimit, 0.0f, m_limitUpperBound);
    DDX_Text(pDX, IDC_WAVELENGTH, m_wavelength);
}
