/*
 * Offers the azimuth as a list of fixed steps and converts between an angle and its list index in
 * both directions.
 */
#include "document/dialogs/PhiAngleDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"
#include "win32/CLocaleFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStepDegrees = 0.225;
constexpr double kStepsPerDegree = 4.444444444444445;

} // namespace

CPhiAngleDlg::CPhiAngleDlg(CWnd* parent) : CDialog(IDD_PHI_ANGLE, parent) {}

int CPhiAngleDlg::EntryIndexOf(float phi)
{
    // Held to the list: below -90 the entry would mirror to a wrong one, above 90 none would show.
    if (!(phi >= -90.0f)) {
        return 0;
    }
    // Adding 0.5 before truncating rounds to the nearest step: phi 10 gives 444.94, so entry 444,
    // which stands for 9.9. The cap is applied while the value is still a double, so a huge phi
    // cannot overflow the int.
    const double index = std::trunc((phi + 90.0) * kStepsPerDegree + 0.5);
    return static_cast<int>(std::min(index, static_cast<double>(kEntryCount - 1)));
}

float CPhiAngleDlg::EntryPhi(int index)
{
    return static_cast<float>(index * kStepDegrees - 90.0);
}

BOOL CPhiAngleDlg::OnInitDialog()
{
    CDialogControl* list = GetDlgItem(IDC_PHI_ANGLE);
    for (int i = 0; i < kEntryCount; ++i) {
        list->AddString(FormatInCLocale("%.3f", EntryPhi(i)).c_str());
    }
    CDialog::OnInitDialog();
    // Follows the base call, so that this selection stands over whatever the exchange chose from
    // m_selected.
    list->SetCurSel(EntryIndexOf(m_phi));
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CPhiAngleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_PHI_ANGLE, m_selected);
}

void CPhiAngleDlg::OnOK()
{
    // Without a selection phi stays as it was.
    const int index = GetDlgItem(IDC_PHI_ANGLE)->GetCurSel();
    if (index != CB_ERR) {
        m_phi = EntryPhi(index);
    }
    CDialog::OnOK();
}
