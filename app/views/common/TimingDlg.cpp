/*
 * Checks a typed update rate against the limit of its unit and runs the dialog that asks for it.
 * OnInitDialog fills the unit list and makes Cancel the focused default. OnOK reads the controls,
 * passes their contents to CheckTimingEntry and goes on to the base class when the verdict lets
 * the entry pass. Limits, string ids and list positions share one unit index, 0 to 2, which
 * KnownUnit guards.
 */
#include "views/common/TimingDlg.h"

#include "mfc/DataExchange.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "win32/CLocaleFormat.h"

#include <QPushButton>
#include <cmath>
#include <cstdlib>

namespace {

constexpr UINT IDS_UPDATES_PER_SECOND = 10160;
constexpr UINT IDS_PARAMETER_ERROR = 10363;
constexpr UINT kUnitLimits[] = {10, 600, 36000};
constexpr int kUnitCount = 3;
constexpr std::size_t kMaxRateText = 8;

// Also turns the -1 of a combo box without a selection into 0, so the result can index
// kUnitLimits.
int KnownUnit(int unit)
{
    return unit >= 0 && unit < kUnitCount ? unit : 0;
}

// A decimal rate counts in the next larger unit (times 60); per hour it is cut to whole updates.
void ReadRate(const std::string& text, int& unit, double& rate)
{
    if (text.find('.') == std::string::npos) {
        rate = static_cast<double>(std::strtoul(text.c_str(), nullptr, 10));
        return;
    }
    // Per second, "1.5" becomes 90 per minute; per hour it becomes 1.
    const double value = std::atof(text.c_str());
    if (unit < kUnitCount - 1) {
        rate = std::trunc(value * 60.0);
        ++unit;
    } else {
        rate = std::trunc(value);
    }
}

// Both flags change together, because Qt makes an auto-default button the default once it has the
// focus.
void SetDefaultLook(CWnd* button, bool isDefault)
{
    if (auto* push = button != nullptr ? qobject_cast<QPushButton*>(button->Widget()) : nullptr) {
        push->setDefault(isDefault);
        push->setAutoDefault(isDefault);
    }
}

} // namespace

UINT TimingRateLimit(int unit, int maximumRate)
{
    // Multiplies before dividing so that small maxima survive: 10 * 5 / 10 is 5, while 5 / 10
    // would already be 0.
    return kUnitLimits[KnownUnit(unit)] * static_cast<UINT>(std::max(maximumRate, 0)) / 10;
}

TimingCheck CheckTimingEntry(const std::string& text, int unit, int maximumRate)
{
    if (text.empty()) {
        return {TimingCheck::Outcome::Refuse, "Zero length timing string"};
    }
    int rateUnit = KnownUnit(unit);
    double rate = 0;
    ReadRate(text.substr(0, kMaxRateText), rateUnit, rate);
    // Text that starts with no number reads as 0 and ends here too, as does "0.01" per second: 0.6
    // per minute, cut to 0.
    if (rate < 1) {
        return {TimingCheck::Outcome::AskZero, "The sample is zero\n Is this what you want?"};
    }
    const UINT limit = TimingRateLimit(rateUnit, maximumRate);
    if (rate > limit) {
        // Limit and unit name follow rateUnit, not the chosen unit: at maximum 10, "11.5" per
        // second is 690 per minute and is refused against 600.
        return {TimingCheck::Outcome::Refuse,
                FormatInCLocale("Sample rate is too high\n Rate < %u %s", limit,
                                LoadString(IDS_UPDATES_PER_SECOND + static_cast<UINT>(rateUnit)).c_str())};
    }
    return {TimingCheck::Outcome::Accept, ""};
}

const MessageMap& CTimingDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CTimingDlg, CDialog>().Build();
    return map;
}

CTimingDlg::CTimingDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CTimingDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TIMING_RATE, m_rate);
    DDX_CBIndex(pDX, IDC_TIMING_UNIT, m_unit);
    m_unit = KnownUnit(m_unit);
}

BOOL CTimingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogControl* units = GetDlgItem(IDC_TIMING_UNIT);
    for (int unit = 0; unit < kUnitCount; ++unit) {
        units->AddString(LoadString(IDS_UPDATES_PER_SECOND + static_cast<UINT>(unit)).c_str());
    }
    // Selected after the entries exist; they were added in unit order, so position equals unit.
    units->SetCurSel(m_unit);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    SetDefaultLook(GetDlgItem(IDOK), false);
    SetDefaultLook(GetDlgItem(IDCANCEL), true);
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    // FALSE tells the dialog code that the focus has already been set.
    return FALSE;
}

void CTimingDlg::OnOK()
{
    const TimingCheck check = CheckTimingEntry(GetDlgItemText(IDC_TIMING_RATE), GetDlgItem(IDC_TIMING_UNIT)->GetCurSel(),
                                               m_maximumRate);
    const CString caption = LoadString(IDS_PARAMETER_ERROR);
    switch (check.outcome) {
    case TimingCheck::Outcome::Refuse:
        MessageBox(check.message.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
        return;
    case TimingCheck::Outcome::AskZero:
        if (MessageBox(check.message.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDNO) {
            return;
        }
        break;
    case TimingCheck::Outcome::Accept:
        break;
    }
    CDialog::OnOK();
}
