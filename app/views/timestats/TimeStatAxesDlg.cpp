/*
 * Lets the user set the ranges of the X and Y axes by typing, by spin arrows or by automatic
 * scaling. The edit texts are the working copy: the arrows read and rewrite them, and UpdateData
 * moves them to and from the members. X values are held in the selected time unit and converted to
 * samples whenever a unit change or a check needs a common measure. OK closes the dialog only
 * after all checks pass; a failed one shows a message and leaves it open.
 */
#include "views/timestats/TimeStatAxesDlg.h"

#include "mfc/DataExchange.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "views/common/SpinArrow.h"
#include "views/timestats/TimeStatSamples.h"
#include "win32/CLocaleFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTimeUnitCount = 4;
constexpr int kMaxSpinSteps = 30000;
constexpr std::size_t kMaxNumberChars = 13;
constexpr float kXStep = 1.0f;
constexpr float kMinimumGap = 1.0f;
constexpr double kMinimumSampleSpan = 5.0;

} // namespace

const MessageMap& CTimeStatAxesDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CTimeStatAxesDlg, CDialog>()
                                      .OnNotify(IDC_TS_X_UNITS, CBN_SELCHANGE, &CTimeStatAxesDlg::OnXUnitsChange)
                                      .Build();
    return map;
}

CTimeStatAxesDlg::CTimeStatAxesDlg(CWnd* parent) : CDialog(IDD_TIME_STAT_AXES, parent) {}

BOOL CTimeStatAxesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_TS_X_AUTO, m_xAuto ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TS_Y_AUTO, m_yAuto ? BST_CHECKED : BST_UNCHECKED);
    CDialogControl* units = GetDlgItem(IDC_TS_X_UNITS);
    for (int unit = 0; unit < kTimeUnitCount; ++unit) {
        // The string ids of the four units must be consecutive and in the order of the unit
        // numbers, as the combo box index is used directly as the unit.
        units->AddString(LoadString(IDS_TIME_UNIT_SECONDS + unit).c_str());
    }
    units->SetCurSel(m_xUnits);
    SetSpinRange(IDC_TS_X_MAX_SPIN, m_xMax, m_xMinAllowed, m_xMaxAllowed, kXStep);
    SetSpinRange(IDC_TS_X_MIN_SPIN, m_xMin, m_xMinAllowed, m_xMaxAllowed, kXStep);
    SetSpinRange(IDC_TS_Y_MAX_SPIN, m_yMax, m_yMinAllowed, m_yMaxAllowed, m_yStep);
    SetSpinRange(IDC_TS_Y_MIN_SPIN, m_yMin, m_yMinAllowed, m_yMaxAllowed, m_yStep);
    // Kept as text so that YTyped can later tell whether the Y fields were changed.
    m_yMinOpened = GetDlgItemText(IDC_TS_Y_MIN);
    m_yMaxOpened = GetDlgItemText(IDC_TS_Y_MAX);
    return TRUE;
}

// Expresses a range and a value as whole steps from the lowest value. For a range of 10 to 110
// with step 2 and value 50, the bar runs from 0 to 50 and stands at 20. A step of zero or less
// gives an empty range instead of a division by zero.
void CTimeStatAxesDlg::SetSpinRange(UINT spin, float value, float lowest, float highest, float step)
{
    const double steps = step > 0.0f ? (static_cast<double>(highest) - lowest) / step : 0.0;
    // Clamped while still a double, because converting a value too large for an int is undefined.
    // Ranges of more than 30000 steps are cut to that many.
    const int top = static_cast<int>(std::clamp(steps, 0.0, static_cast<double>(kMaxSpinSteps)));
    const double position = step > 0.0f ? (static_cast<double>(value) - lowest) / step : 0.0;
    CDialogControl* bar = GetDlgItem(static_cast<int>(spin));
    bar->SetScrollRange(0, top);
    bar->SetScrollPos(static_cast<int>(std::clamp(position, 0.0, static_cast<double>(top))));
}

void CTimeStatAxesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TS_X_MAX, m_xMax);
    DDX_Text(pDX, IDC_TS_X_MIN, m_xMin);
    DDX_Text(pDX, IDC_TS_Y_MAX, m_yMax);
    DDX_Text(pDX, IDC_TS_Y_MIN, m_yMin);
}

// Reads the text as it stands in the field, so a number typed but not yet exchanged with the
// members counts too.
float CTimeStatAxesDlg::EditValue(UINT id) const
{
    const std::string text = GetDlgItemText(static_cast<int>(id)).substr(0, kMaxNumberChars);
    return static_cast<float>(ParseDoubleInCLocale(text.c_str(), nullptr));
}

void CTimeStatAxesDlg::SetEditValue(UINT id, float value)
{
    // Six significant digits give at most 12 characters, as in -1.23457e+06, which fits the 13
    // that EditValue reads back.
    SetDlgItemText(static_cast<int>(id), FormatInCLocale("%.6g", static_cast<double>(value)).c_str());
}

void CTimeStatAxesDlg::OnVScroll(UINT code, UINT /*position*/, CWnd* scrollBar)
{
    // Gives the direction of the arrow; scroll codes that yield 0 are ignored. The step is applied
    // to the number in the edit field, so the bar's own position plays no part.
    const int direction = SpinArrowStep(code);
    if (direction == 0 || scrollBar == nullptr) {
        return;
    }
    switch (scrollBar->GetDlgCtrlID()) {
    case IDC_TS_X_MAX_SPIN: StepRangeEnd(IDC_TS_X_MAX, IDC_TS_X_MIN, direction * kXStep, m_xMinAllowed, m_xMaxAllowed); break;
    case IDC_TS_X_MIN_SPIN: StepRangeEnd(IDC_TS_X_MIN, IDC_TS_X_MAX, direction * kXStep, m_xMinAllowed, m_xMaxAllowed); break;
    case IDC_TS_Y_MAX_SPIN: StepRangeEnd(IDC_TS_Y_MAX, IDC_TS_Y_MIN, direction * m_yStep, m_yMinAllowed, m_yMaxAllowed); break;
    case IDC_TS_Y_MIN_SPIN: StepRangeEnd(IDC_TS_Y_MIN, IDC_TS_Y_MAX, direction * m_yStep, m_yMinAllowed, m_yMaxAllowed); break;
    default: break;
    }
}

// Steps one end of a range within the allowed limits; a maximum stays above the minimum and a
// minimum below the maximum by at least one unit.
void CTimeStatAxesDlg::StepRangeEnd(UINT edit, UINT otherEnd, float step, float lowest, float highest)
{
    const bool isMaximum = edit == IDC_TS_X_MAX || edit == IDC_TS_Y_MAX;
    const float other = EditValue(otherEnd);
    // With a minimum of 10 and a maximum of 11, one step down of 1 gives 10, which is not above
    // the minimum, so the field is set to 10 + 1 and stays at 11.
    const float value = std::clamp(EditValue(edit) + step, lowest, highest);
    if (isMaximum) {
        SetEditValue(edit, value > other ? value : other + kMinimumGap);
    } else {
        SetEditValue(edit, value < other ? value : other - kMinimumGap);
    }
}

void CTimeStatAxesDlg::OnXUnitsChange()
{
    const int oldUnit = m_xUnits;
    const int newUnit = GetDlgItem(IDC_TS_X_UNITS)->GetCurSel();
    // Fetches typed values while m_xUnits still names the unit they were typed in.
    if (!UpdateData(TRUE)) {
        // The values stay in the old unit, so the combo box does too.
        GetDlgItem(IDC_TS_X_UNITS)->SetCurSel(oldUnit);
        return;
    }
    m_xUnits = newUnit;
    // A combo box without a selection answers -1, which must not reach the WORD casts below, where
    // it would become 65535.
    if (newUnit == oldUnit || oldUnit < 0 || newUnit < 0) {
        return;
    }
    const auto convert = [&](float& value) {
        const double samples = ToSamples(value, static_cast<WORD>(oldUnit), m_rate, m_rateUnit);
        value = static_cast<float>(FromSamples(static_cast<float>(samples), static_cast<WORD>(newUnit), m_rate, m_rateUnit));
    };
    // The allowed limits are converted with the values, because CheckX and the arrows compare them
    // directly in the current unit.
    for (float* value : {&m_xMax, &m_xMin, &m_xMaxAllowed, &m_xMinAllowed}) {
        convert(*value);
    }
    UpdateData(FALSE);
}

// Brings a value in the current unit to samples, so that limits stated in samples hold for any
// unit.
double CTimeStatAxesDlg::SamplesOf(float value) const
{
    return ToSamples(value, static_cast<WORD>(m_xUnits), m_rate, m_rateUnit);
}

// Returns an empty text when X is acceptable. Each later test overwrites the message of an earlier
// one, so a minimum below its limit is reported ahead of a maximum above its own, and that ahead
// of a range that is too small.
std::string CTimeStatAxesDlg::CheckX() const
{
    std::string message;
    // The range must exceed 5 samples: 10 to 15 is refused and 10 to 16 passes. Automatic scaling
    // skips this test but not the two limit tests.
    if (!m_xAuto && SamplesOf(m_xMin) + kMinimumSampleSpan >= SamplesOf(m_xMax)) {
        message = "X Variable\nThe Min//Max range is too small\n Range must be greater than 5 samples";
    }
    if (m_xMax > m_xMaxAllowed) {
        message = "X Variable\nVariable is greater than maximum allowed" +
                  FormatInCLocale("\n XMaxVal < %.1f", static_cast<double>(m_xMaxAllowed));
    }
    if (m_xMin < m_xMinAllowed) {
        message = "X Variable\nVariable is less than minimum allowed" +
                  FormatInCLocale("\n XMinVal > %.1f", static_cast<double>(m_xMinAllowed));
    }
    return message;
}

// Works like CheckX, with the last failing test supplying the message. Values equal to their
// limits are accepted.
std::string CTimeStatAxesDlg::CheckY() const
{
    std::string message;
    const float smallest = m_yMin >= 0.0f ? m_yMin + 5.0f * m_yStep : m_yMin - 5.0f * m_yStep;
    if (m_yMax < smallest) {
        message = "Y Variable\nThe Min//Max range is too small\n" +
                  FormatInCLocale("fYMax must be > %.3f", static_cast<double>(smallest));
    }
    if (m_yMax > m_yMaxAllowed) {
        message = "Y Variable\nVariable is greater than maximum allowed" +
                  FormatInCLocale("\n YMaxVal <= %.3f", static_cast<double>(m_yMaxAllowed));
    }
    if (m_yMin < m_yMinAllowed) {
        message = "Y Variable\nVariable is less than minimum allowed" +
                  FormatInCLocale("\n YMinVal > %.3f", static_cast<double>(m_yMinAllowed));
    }
    return message;
}

// Compares texts, not numbers, so 5 rewritten as 5.0 counts as typed, and so does a change made by
// the arrows. Putting the opening text back counts as untouched.
bool CTimeStatAxesDlg::YTyped() const
{
    return GetDlgItemText(IDC_TS_Y_MIN) != m_yMinOpened || GetDlgItemText(IDC_TS_Y_MAX) != m_yMaxOpened;
}

void CTimeStatAxesDlg::ShowParameterError(const std::string& text)
{
    MessageBox(text.c_str(), LoadString(IDS_PARAMETER_ERROR).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The members and both automatic flags are updated before the checks, since the checks read them.
// They therefore hold the new input even when a check fails and the dialog stays open.
void CTimeStatAxesDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    m_xAuto = IsDlgButtonChecked(IDC_TS_X_AUTO) == BST_CHECKED;
    m_yAuto = IsDlgButtonChecked(IDC_TS_Y_AUTO) == BST_CHECKED;
    if (m_manual && m_xUnits != kTimeUnitPoints) {
        ShowParameterError("The X axis must be points when data is collected manually");
        return;
    }
    // Whole samples, compared as they are: a typed value may lie far beyond any integer.
    const double requested = std::trunc(SamplesOf(m_xMax - m_xMin));
    // Both sides lose their fractions, so 100.9 samples requested against a limit of 100.2 compare
    // as 100 to 100 and pass.
    const double limit = std::trunc(SamplesOf(m_xMaxAllowed));
    if (requested > limit) {
        ShowParameterError("You have requested too many points\nfor the X axis.  Either increase\nthe Min value or "
                           "decrease the Max value." +
                           MaxAllowedLine(m_xUnits, m_xMaxAllowed) +
                           "\nTo increase this limit change the Duration field in the Options-Timing dialog.");
        return;
    }
    // Both texts are made before the loop starts, and the first that is not empty is shown, so X
    // errors come before Y errors. With automatic Y scaling, Y is checked only if its fields were
    // changed.
    for (const std::string& message : {CheckX(), m_yAuto && !YTyped() ? std::string() : CheckY()}) {
        if (!message.empty()) {
            ShowParameterError(message);
            return;
        }
    }
    EndDialog(IDOK);
}
