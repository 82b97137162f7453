/*
 * Moves the cone and fraction rows between the dialog's members and its controls, and converts the
 * cone values when the user switches between degrees and numerical aperture. The masks set the
 * check boxes on opening and are collected again on OK, while the numbers travel through
 * DoDataExchange. Each check box enables the edit of its row.
 */
#include "views/power/PowerParamsDlg.h"

#include "mfc/DataExchange.h"
#include "resources/PowerDialogIds.h"
#include "views/power/NumericalAperture.h"

namespace {

// The four tables run in parallel: index k is the row, its check box, its edit and its bit in the
// mask.
constexpr UINT kConeChecks[] = {IDC_CONE_CHECK1, IDC_CONE_CHECK2, IDC_CONE_CHECK3};
constexpr UINT kConeEdits[] = {IDC_CONE_ANGLE1, IDC_CONE_ANGLE2, IDC_CONE_ANGLE3};
constexpr UINT kFractionChecks[] = {IDC_FRACTION_CHECK1, IDC_FRACTION_CHECK2, IDC_FRACTION_CHECK3};
constexpr UINT kFractionEdits[] = {IDC_FRACTION1, IDC_FRACTION2, IDC_FRACTION3};
constexpr float kMaxConeDegrees = 90.0F;
constexpr float kMaxConeNa = 1.0F;
constexpr float kMaxFraction = 100.0F;

} // namespace

const MessageMap& CPowerParamsDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CPowerParamsDlg, CDialog>()
                                      .OnCommand(IDC_CONE_CHECK1, &CPowerParamsDlg::OnConeCheck)
                                      .OnCommand(IDC_CONE_CHECK2, &CPowerParamsDlg::OnConeCheck)
                                      .OnCommand(IDC_CONE_CHECK3, &CPowerParamsDlg::OnConeCheck)
                                      .OnCommand(IDC_FRACTION_CHECK1, &CPowerParamsDlg::OnFractionCheck)
                                      .OnCommand(IDC_FRACTION_CHECK2, &CPowerParamsDlg::OnFractionCheck)
                                      .OnCommand(IDC_FRACTION_CHECK3, &CPowerParamsDlg::OnFractionCheck)
                                      .OnCommand(IDC_ANGLE_AS_NA, &CPowerParamsDlg::OnAngleAsNa)
                                      .Build();
    return map;
}

CPowerParamsDlg::CPowerParamsDlg(CWnd* parent) : CDialog(IDD_POWER_PARAMETERS, parent) {}

// The NA box is exchanged last on purpose. While the cone edits are read, angleAsNa still names
// the unit they were typed in, so 45 degrees is checked against 90 even if the box has just been
// ticked; read first, it would be checked against 1.
void CPowerParamsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kRows; ++k) {
        DDX_Check(pDX, static_cast<int>(kConeChecks[k]), coneEnabled[k]);
    }
    for (int k = 0; k < kRows; ++k) {
        DDX_Text(pDX, static_cast<int>(kConeEdits[k]), coneAngle[k]);
        // The range check must directly follow the exchange of its own edit, which is the control
        // it reports on.
        DDV_MinMaxFloat(pDX, coneAngle[k], 0.0F, angleAsNa ? kMaxConeNa : kMaxConeDegrees);
    }
    for (int k = 0; k < kRows; ++k) {
        DDX_Check(pDX, static_cast<int>(kFractionChecks[k]), fractionEnabled[k]);
    }
    for (int k = 0; k < kRows; ++k) {
        DDX_Text(pDX, static_cast<int>(kFractionEdits[k]), powerFraction[k]);
        DDV_MinMaxFloat(pDX, powerFraction[k], 0.0F, kMaxFraction);
    }
    DDX_Check(pDX, IDC_ANGLE_AS_NA, angleAsNa);
}

// The base call fills the controls from the members, so the masks are applied after it and decide
// the check boxes. The edits are enabled last, since that reads the boxes back.
BOOL CPowerParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int k = 0; k < kRows; ++k) {
        CheckDlgButton(static_cast<int>(kConeChecks[k]), (coneMask >> k) & 1U);
        CheckDlgButton(static_cast<int>(kFractionChecks[k]), (fractionMask >> k) & 1U);
    }
    EnableRowEdits(kConeChecks, kConeEdits);
    EnableRowEdits(kFractionChecks, kFractionEdits);
    ShowConeLabels();
    return TRUE;
}

void CPowerParamsDlg::EnableRowEdits(const UINT (&checks)[kRows], const UINT (&edits)[kRows])
{
    for (int k = 0; k < kRows; ++k) {
        GetDlgItem(static_cast<int>(edits[k]))->EnableWindow(IsDlgButtonChecked(static_cast<int>(checks[k])) != 0);
    }
}

// Rows 0 and 2 checked give 1 | 4 = 5.
std::uint32_t CPowerParamsDlg::CheckedMask(const UINT (&checks)[kRows]) const
{
    std::uint32_t mask = 0;
    for (int k = 0; k < kRows; ++k) {
        if (IsDlgButtonChecked(static_cast<int>(checks[k])) != 0) {
            mask |= 1U << k;
        }
    }
    return mask;
}

void CPowerParamsDlg::ShowConeLabels()
{
    for (const UINT check : kConeChecks) {
        SetDlgItemText(static_cast<int>(check), angleAsNa ? "Cone Angle (NA):" : "Cone Angle (°):");
    }
}

void CPowerParamsDlg::OnConeCheck()
{
    EnableRowEdits(kConeChecks, kConeEdits);
}

void CPowerParamsDlg::OnFractionCheck()
{
    EnableRowEdits(kFractionChecks, kFractionEdits);
}

// Reads the edits in the old unit, converts them and writes them back: 30 degrees becomes 0.5 and
// the reverse. The range check beforehand keeps an NA value between 0 and 1, where the arcsine is
// defined.
void CPowerParamsDlg::OnAngleAsNa()
{
    // A rejected edit ends the exchange before it reaches angleAsNa, so the member still holds the
    // old choice and the box is set back to it.
    if (!UpdateData(TRUE)) {
        CheckDlgButton(IDC_ANGLE_AS_NA, angleAsNa ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    for (float& value : coneAngle) {
        value = angleAsNa ? ConeAngleToNa(value) : NaToConeAngle(value);
    }
    ShowConeLabels();
    UpdateData(FALSE);
}

// The masks are collected while the controls still exist; the base call may close the box. If it
// rejects a value, the next OK collects them again.
void CPowerParamsDlg::OnOK()
{
    coneMask = CheckedMask(kConeChecks);
    fractionMask = CheckedMask(kFractionChecks);
    CDialog::OnOK();
}
