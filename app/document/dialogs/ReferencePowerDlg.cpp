/*
 * Exchanges a power and its unit; the limits apply to the bare number, so 1 to 1000 holds in
 * whichever unit is chosen.
 */
#include "document/dialogs/ReferencePowerDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

namespace {

constexpr const char* kUnits[] = {"\u00B5W", "mW", "W"};
constexpr float kMinimumPower = 1.0f;
constexpr float kMaximumPower = 1000.0f;

} // namespace

CReferencePowerDlg::CReferencePowerDlg(CWnd* parent) : CDialog(IDD_REFERENCE_POWER, parent) {}

BOOL CReferencePowerDlg::OnInitDialog()
{
    CDialogControl* units = GetDlgItem(IDC_REFERENCE_UNITS);
    // The units are listed before the base call, because its exchange looks for m_unit among the
    // items.
    for (const char* unit : kUnits) {
        units->AddString(unit);
    }
    return CDialog::OnInitDialog();
}

void CReferencePowerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_REFERENCE_UNITS, m_unit);
    DDX_Text(pDX, IDC_REFERENCE_POWER, m_referencePower);
    DDV_MinMaxFloat(pDX, m_referencePower, kMinimumPower, kMaximumPower);
}
