/*
 * Moves values between a dialog's members and its controls, in the direction that
 * m_bSaveAndValidate gives. A DDX function asks the exchange for its control, which the exchange
 * remembers, so the DDV check on that value has to come next, before another control is named.
 * Numbers are parsed into a local and reach the member only once accepted, but a DDV check runs
 * after the member has taken the value. A refusal leaves by exception, so the remaining calls of
 * the exchange do not run, and members saved earlier keep their new values.
 */
#include "mfc/DataExchange.h"

#include "mfc/CDialog.h"
#include "mfc/CWinApp.h"
#include "services/MessageBoxService.h"
#include "win32/CLocaleFormat.h"

#include <QString>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Also true at the end of the text. A line break is not a blank here, so it makes the number
// unacceptable.
bool OnlySpaceFrom(const char* at)
{
    while (*at == ' ' || *at == '\t') {
        ++at;
    }
    return *at == '\0';
}

// The whole text must be the number, blanks around it aside.
bool ParseWhole(const CString& text, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on failure but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    // " 42 " passes. "4.5" stops at the point and "42x" at the x, so both fail; a text without
    // digits leaves end at begin.
    return end != begin && errno == 0 && OnlySpaceFrom(end);
}

bool ParseWhole(const CString& text, double& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = ParseDoubleInCLocale(begin, &end);
    // The finite test must stay: a nan compares false with both float limits in DDX_Text and would
    // pass them.
    return end != begin && errno == 0 && OnlySpaceFrom(end) && std::isfinite(value);
}

} // namespace

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

CDialogControl* CDataExchange::PrepareCtrl(int id)
{
    // Set before the test, so a missing control also leaves no last control. This refusal skips
    // Fail and therefore shows no message.
    last_ = m_pDlgWnd->GetDlgItem(id);
    if (last_ == nullptr) {
        throw Refusal{};
    }
    return last_;
}

CDialogControl* CDataExchange::PrepareEditCtrl(int id)
{
    return PrepareCtrl(id);
}

// Needs a control named beforehand, since the focus goes to last_. Callers rely on the throw: they
// use the parsed value right after the call without a return of their own.
void CDataExchange::Fail(const CString& text)
{
    ShowMessageBox(text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    m_pDlgWnd->GotoDlgCtrl(last_);
    throw Refusal{};
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    CDialogControl* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else {
        control->SetWindowText(value.c_str());
    }
}

namespace {

// Signed integers are refused as "an integer", unsigned ones as "a positive integer".
template <typename Integer>
void ExchangeInteger(CDataExchange* pDX, int id, Integer& value)
{
    constexpr bool isSigned = std::numeric_limits<Integer>::is_signed;
    CDialogControl* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(std::to_string(value).c_str());
        return;
    }
    long long parsed = 0;
    // The wider type lets the limits be tested before the cast. For a short, 40000 parses but
    // exceeds 32767 and is refused; for a UINT, -1 lies below 0 and is refused instead of wrapping
    // to a huge number.
    if (!ParseWhole(control->GetWindowText(), parsed) || parsed < std::numeric_limits<Integer>::min() ||
        parsed > static_cast<long long>(std::numeric_limits<Integer>::max())) {
        pDX->Fail(isSigned ? "Please enter an integer." : "Please enter a positive integer.");
    }
    value = static_cast<Integer>(parsed);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, short& value)
{
    ExchangeInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    ExchangeInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    ExchangeInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, float& value)
{
    CDialogControl* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        // FLT_DIG hides the noise of the widening: 0.1f as a double is 0.10000000149..., shown as
        // 0.1. Digits beyond the sixth are lost when the text is saved back.
        control->SetWindowText(FormatInCLocale("%.*g", FLT_DIG, static_cast<double>(value)).c_str());
        return;
    }
    double parsed = 0.0;
    // The limits are tested on the double, because casting a value beyond the float range is
    // undefined; 1e39 is refused here.
    if (!ParseWhole(control->GetWindowText(), parsed) || parsed > FLT_MAX || parsed < -FLT_MAX) {
        pDX->Fail("Please enter a number.");
    }
    value = static_cast<float>(parsed);
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    CDialogControl* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(FormatInCLocale("%.*g", DBL_DIG, value).c_str());
        return;
    }
    double parsed = 0.0;
    if (!ParseWhole(control->GetWindowText(), parsed)) {
        pDX->Fail("Please enter a number.");
    }
    value = parsed;
}

// Works the same in both directions and does nothing once the object has a window. It does not
// change the last control named, and its refusal shows no message.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr && !pDX->m_pDlgWnd->SubclassDlgItem(static_cast<UINT>(id), control)) {
        throw CDataExchange::Refusal{};
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    CDialogControl* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = control->GetCheck();
    } else {
        control->SetCheck(value);
    }
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    CDialogControl* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = control->Kind() == DialogControlKind::DropDownList ? control->GetLBText(control->GetCurSel())
                                                                    : control->GetWindowText();
    } else if (control->Kind() == DialogControlKind::DropDownList) {
        // The search starts at item 0 and takes the first match, so "Red" selects "Reddish" if
        // that stands earlier in the list. No match clears the selection.
        control->SetCurSel(control->FindString(-1, value.c_str()));
    } else {
        control->SetWindowText(value.c_str());
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    CDialogControl* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        index = control->GetCurSel();
    } else {
        // An index outside the list clears the selection, so -1 loads as none.
        control->SetCurSel(index);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
    // Both limits are allowed values. Loading is not checked.
    if (pDX->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        pDX->Fail(FormatInCLocale("Please enter an integer between %d and %d.", minimum, maximum));
    }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum)
{
    if (pDX->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        pDX->Fail(FormatInCLocale("Please enter a positive integer between %u and %u.", minimum, maximum));
    }
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minimum, float maximum)
{
    // A value that is not a number lies in no range.
    if (pDX->m_bSaveAndValidate && !(value >= minimum && value <= maximum)) {
        // The limits are shown with six significant digits, so 1234567 reads as 1.23457e+06 in the
        // message.
        pDX->Fail(FormatInCLocale("Please enter a number between %.*g and %.*g.", FLT_DIG, static_cast<double>(minimum),
                         FLT_DIG, static_cast<double>(maximum)));
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count)
{
    // The length is counted in UTF-16 units after decoding, as QLineEdit counts its maximum, so an
    // accented letter of two UTF-8 bytes counts once. Loading needs the DDX call before it, which
    // sets LastControl.
    if (!pDX->m_bSaveAndValidate) {
        pDX->LastControl()->LimitText(count);
    } else if (static_cast<int>(QString::fromStdString(value).size()) > count) {
        pDX->Fail(FormatInCLocale("Enter no more than %d characters.", count));
    }
}
