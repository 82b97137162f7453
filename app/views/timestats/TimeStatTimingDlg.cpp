/*
 * Runs the timing box, in which the number of points is either typed in or worked out from rate
 * and duration. OnInitDialog derives the rate limits and fills the lists, and a change of the
 * duration unit converts the number shown so that it covers about the same time. OnOK reads the
 * controls directly, checks the rate, then the sample count, then the memory needed, and only then
 * stores the units and lets the base class close the box. The units are list positions, which
 * serve directly as the unit numbers of the sample conversions.
 */
#include "views/timestats/TimeStatTimingDlg.h"

#include "document/MainFrameServices.h"
#include "mfc/DataExchange.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "views/common/SpinArrow.h"
#include "views/timestats/TimeStatSamples.h"
#include "win32/HelpCommands.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kRateUnitCount = 3;
constexpr int kTimeUnitCount = 4;
constexpr UINT kMinPoints = 5;
constexpr unsigned long long kMaxBufferBytes = 1048576;

} // namespace

const MessageMap& CTimeStatTimingDlg::ClassMessageMap()
{
    static const MessageMap map =
        MessageMapBuilder<CTimeStatTimingDlg, CDialog>()
            .OnNotify(IDC_TS_RATE_UNIT, CBN_SELCHANGE, &CTimeStatTimingDlg::OnRateUnitChange)
            .OnNotify(IDC_TS_DURATION_UNIT, CBN_SELCHANGE, &CTimeStatTimingDlg::OnDurationUnitChange)
            .OnMessage(WM_HELP, &CTimeStatTimingDlg::OnHelpInfo)
            .Build();
    return map;
}

CTimeStatTimingDlg::CTimeStatTimingDlg(CWnd* parent) : CDialog(IDD_TIME_STAT_TIMING, parent) {}

BOOL CTimeStatTimingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both limits follow from the per-second limit, which the caller must have set before the box
    // opens. The hourly one is capped to fit a WORD: 10 per second gives 36000 per hour, but 20
    // would give 72000 and becomes 65535.
    m_rateLimits[1] = static_cast<WORD>(60 * m_rateLimits[0]);
    m_rateLimits[2] = static_cast<WORD>(std::min(3600 * m_rateLimits[0], 0xFFFF));
    // The unit in which the duration on display is expressed; OnDurationUnitChange converts from
    // it, as the list then already shows the new one.
    rememberedDurationUnit_ = m_durationUnit;
    CDialogControl* rateUnits = GetDlgItem(IDC_TS_RATE_UNIT);
    for (int unit = 0; unit < kRateUnitCount; ++unit) {
        // The string ids of the units must be consecutive and in unit order, because the list
        // position is used as the unit number.
        rateUnits->AddString(LoadString(IDS_RATE_PER_SECOND + unit).c_str());
    }
    rateUnits->SetCurSel(m_rateUnit);
    CDialogControl* durationUnits = GetDlgItem(IDC_TS_DURATION_UNIT);
    for (int unit = 0; unit < kTimeUnitCount; ++unit) {
        durationUnits->AddString(LoadString(IDS_TIME_UNIT_SECONDS + unit).c_str());
    }
    durationUnits->SetCurSel(m_durationUnit);
    const auto setRange = [this](UINT spin, int highest, UINT position) {
        GetDlgItem(static_cast<int>(spin))->SetScrollRange(1, highest);
        GetDlgItem(static_cast<int>(spin))->SetScrollPos(static_cast<int>(position));
    };
    setRange(IDC_TS_RATE_SPIN, static_cast<int>(RateLimitOf(m_rateUnit)), m_rate);
    setRange(IDC_TS_DURATION_SPIN, kMaxTimeStatPoints, m_duration);
    setRange(IDC_TS_POINTS_SPIN, kMaxTimeStatPoints, m_points);
    return TRUE;
}

void CTimeStatTimingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TS_MANUAL, m_manual);
    DDX_Text(pDX, IDC_TS_RATE, m_rate);
    DDX_Text(pDX, IDC_TS_DURATION, m_duration);
    DDX_Text(pDX, IDC_TS_POINTS, m_points);
    DDV_MinMaxUInt(pDX, m_points, kMinPoints, kMaxTimeStatPoints);
}

// A rate unit without a selection is taken as per second.
UINT CTimeStatTimingDlg::RateLimitOf(int rateUnit) const
{
    // An index outside the table, such as the -1 of a list without a selection, must not reach the
    // array.
    return m_rateLimits[rateUnit >= 0 && rateUnit < kRateUnitCount ? rateUnit : 0];
}

void CTimeStatTimingDlg::OnVScroll(UINT code, UINT /*position*/, CWnd* scrollBar)
{
    const int direction = SpinArrowStep(code);
    if (direction == 0 || scrollBar == nullptr) {
        return;
    }
    switch (scrollBar->GetDlgCtrlID()) {
    case IDC_TS_RATE_SPIN:
        // The limit is looked up at each step from the unit now selected, so it follows a change
        // of unit while the box is open.
        StepDlgItemInt(*this, IDC_TS_RATE, direction, 1, RateLimitOf(GetDlgItem(IDC_TS_RATE_UNIT)->GetCurSel()));
        break;
    case IDC_TS_DURATION_SPIN: StepDlgItemInt(*this, IDC_TS_DURATION, direction, 1, kMaxTimeStatPoints); break;
    case IDC_TS_POINTS_SPIN: StepDlgItemInt(*this, IDC_TS_POINTS, direction, 1, kMaxTimeStatPoints); break;
    default: break;
    }
}

void CTimeStatTimingDlg::OnRateUnitChange()
{
    m_rateUnit = GetDlgItem(IDC_TS_RATE_UNIT)->GetCurSel();
}

void CTimeStatTimingDlg::OnDurationUnitChange()
{
    const int newUnit = GetDlgItem(IDC_TS_DURATION_UNIT)->GetCurSel();
    if (newUnit == rememberedDurationUnit_) {
        return;
    }
    const UINT duration = GetDlgItemInt(IDC_TS_DURATION, nullptr, FALSE);
    const auto rate = static_cast<WORD>(GetDlgItemInt(IDC_TS_RATE, nullptr, FALSE));
    const auto rateUnit = static_cast<WORD>(GetDlgItem(IDC_TS_RATE_UNIT)->GetCurSel());
    // FromSamples divides by the rate, so with a rate of 0 the duration is left as it is.
    if (rate == 0) {
        return;
    }
    // The duration goes through whole samples and back. At 10 per second, 1000 points become 100
    // seconds; changing that to minutes gives 1000 / 600 = 1.67, shown as 1. Since the fraction is
    // dropped, changing back to points gives 600, not 1000.
    const double samples = ToSamples(static_cast<float>(duration), static_cast<WORD>(rememberedDurationUnit_), rate, rateUnit);
    const double converted = FromSamples(static_cast<float>(samples), static_cast<WORD>(newUnit), rate, rateUnit);
    // The result is kept within 1 to 30000, so a short time in a large unit does not become 0.
    const long long next = converted < 1.0                  ? 1
                           : converted > kMaxTimeStatPoints ? kMaxTimeStatPoints
                                                            : static_cast<long long>(converted);
    SetDlgItemText(IDC_TS_DURATION, std::to_string(next).c_str());
    rememberedDurationUnit_ = newUnit;
}

LRESULT CTimeStatTimingDlg::OnHelpInfo(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
    MainFrameServices* frame = GetMainFrameServices();
    // Only help on a control is answered here, as the control's id is what selects the help topic.
    if (info == nullptr || info->iContextType != HELPINFO_WINDOW || frame == nullptr) {
        return FALSE;
    }
    frame->WinHelp(HID_BASE_CONTROL + static_cast<DWORD>(info->iCtrlId), HELP_CONTEXTPOPUP);
    return TRUE;
}

void CTimeStatTimingDlg::ShowParameterError(const char* text)
{
    MessageBox(text, LoadString(IDS_PARAMETER_ERROR).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void CTimeStatTimingDlg::OnOK()
{
    const UINT rate = GetDlgItemInt(IDC_TS_RATE, nullptr, FALSE);
    const UINT duration = GetDlgItemInt(IDC_TS_DURATION, nullptr, FALSE);
    const int rateUnit = GetDlgItem(IDC_TS_RATE_UNIT)->GetCurSel();
    const int durationUnit = GetDlgItem(IDC_TS_DURATION_UNIT)->GetCurSel();
    UINT points = GetDlgItemInt(IDC_TS_POINTS, nullptr, FALSE) & 0xFFFFu;
    const bool manual = IsDlgButtonChecked(IDC_TS_MANUAL) == BST_CHECKED;
    if (!manual) {
        // Checked before the rate is narrowed below: the limits are WORDs, so a rate that passes
        // fits in 16 bits.
        if (rate > RateLimitOf(rateUnit)) {
            ShowParameterError("Data Rate is Too High");
            return;
        }
        const auto wideRate = static_cast<WORD>(rate);
        const auto samples = static_cast<long long>(
            ToSamples(static_cast<float>(duration), static_cast<WORD>(durationUnit), wideRate, static_cast<WORD>(rateUnit)));
        if (samples > kMaxTimeStatPoints) {
            // The message turns the largest point count back into the chosen unit. At 10 per
            // second, 60 minutes ask for 36000 samples, so the allowed time is 30000 / 600, "50
            // minutes".
            const double allowed =
                FromSamples(kMaxTimeStatPoints, static_cast<WORD>(durationUnit), wideRate, static_cast<WORD>(rateUnit));
            ShowParameterError(("Too many points are being asked for\neither reduce acquisition rate\n or acquisition time" +
                                MaxAllowedLine(durationUnit, allowed))
                                   .c_str());
            return;
        }
        points = static_cast<UINT>(samples);
    }
    // Each point takes one float per data set. The product is formed in 64 bits so that it cannot
    // wrap before the comparison with 1 MB; 30000 points pass with 8 sets (960000 bytes) but not
    // with 9.
    if (static_cast<unsigned long long>(points) * m_dataSets * sizeof(float) > kMaxBufferBytes) {
        ShowParameterError(LoadString(IDS_GLOBAL_MEMORY_NOT_AVAILABLE).c_str());
        return;
    }
    if (!manual) {
        // The computed count must be in the edit field before the base class is called, because
        // m_points is filled from that field by the data exchange, which also applies the minimum
        // of 5.
        SetDlgItemText(IDC_TS_POINTS, std::to_string(points).c_str());
    }
    // DoDataExchange does not cover the two unit lists, so their selections are stored here, after
    // the checks above have passed.
    m_rateUnit = rateUnit;
    m_durationUnit = durationUnit;
    CDialog::OnOK();
}
