/*
 * Carries the beam statistics settings between the dialog's public members and its controls. The
 * plain fields pass through DoDataExchange, while the row masks, the statistics mode and the log
 * output are set by OnInitDialog and read back by OnOK. ApplyEnableRules runs at opening and after
 * each click on a button its rules depend on. OnOK closes the box only after the exchange has
 * succeeded and any question about an existing log file is answered. The small conversion
 * functions turn typed values into tenths and complete the log path.
 */
#include "views/beamstats/BeamStatParamsDlg.h"

#include "mfc/DataExchange.h"
#include "mfc/MessageMap.h"
#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/beamstats/FileLoggingDlg.h"
#include "win32/CLocaleFormat.h"

#include <cmath>
#include <sys/stat.h>

namespace {

// Ties a check box to its bit in a mask. The bits do not follow the order of the boxes: the first
// width box has 0x40, the second 0x01.
struct BitCheck {
    UINT id;
    std::uint32_t bit;
};

constexpr BitCheck kWidthChecks[] = {
    {IDC_WIDTH_5, 0x40}, {IDC_WIDTH_135, 0x01}, {IDC_WIDTH_50, 0x04}, {IDC_WIDTH_USER1, 0x10}, {IDC_WIDTH_USER2, 0x20}};
constexpr BitCheck kApertureChecks[] = {
    {IDC_NA_5, 0x01}, {IDC_NA_135, 0x02}, {IDC_NA_50, 0x04}, {IDC_NA_USER1, 0x08}, {IDC_NA_USER2, 0x10}};
constexpr BitCheck kRatioChecks[] = {{IDC_RATIO_5, 0x10},
                                     {IDC_RATIO_135, 0x01},
                                     {IDC_RATIO_50, 0x02},
                                     {IDC_RATIO_USER1, 0x04},
                                     {IDC_RATIO_USER2, 0x08}};
constexpr BitCheck kAmplitudeChecks[] = {{IDC_AMPLITUDE_CENTROID, 0x01},
                                         {IDC_AMPLITUDE_PEAK, 0x02},
                                         {IDC_AMPLITUDE_USER1, 0x04},
                                         {IDC_AMPLITUDE_USER2, 0x08}};
constexpr BitCheck kShownChecks[] = {
    {IDC_SHOW_VALUE, kShowValue},     {IDC_SHOW_MEAN, kShowMean},         {IDC_SHOW_MIN, kShowMin},
    {IDC_SHOW_MAX, kShowMax},         {IDC_SHOW_STDDEV, kShowStdDev},     {IDC_SHOW_MIN_LIMIT, kShowMinLimit},
    {IDC_SHOW_MAX_LIMIT, kShowMaxLimit}};
// The controls that matter for either kind of logging; they are enabled together unless logging is
// off.
constexpr UINT kLoggingDetails[] = {IDC_DELIMITER_LABEL, IDC_DELIMITER,  IDC_LOG_TIME,
                                    IDC_LOG_DATE,        IDC_LOG_SERIAL, IDC_SERIAL_NUMBER};

// The record's text fields hold one character less than their size.
constexpr int kShortTextChars = 15;
constexpr int kPathChars = 255;

template <std::size_t N>
void SetChecks(CDialog& dialog, const BitCheck (&checks)[N], std::uint32_t bits)
{
    for (const BitCheck& check : checks) {
        dialog.CheckDlgButton(static_cast<int>(check.id), (bits & check.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

// The mask is built from zero, so a bit without a box in the table is dropped. With the width
// table, 0x43 shown and read back unchanged becomes 0x41, because no box stands for 0x02.
template <std::size_t N>
std::uint32_t ReadChecks(const CDialog& dialog, const BitCheck (&checks)[N])
{
    std::uint32_t bits = 0;
    for (const BitCheck& check : checks) {
        bits |= dialog.IsDlgButtonChecked(static_cast<int>(check.id)) ? check.bit : 0;
    }
    return bits;
}

// The record keeps a text's bytes with a terminating zero, so a character limit alone lets a
// text of characters beyond ASCII pass that its field would cut short.
void DDV_MaxBytes(CDataExchange* pDX, const CString& value, std::size_t count)
{
    // The check runs only when controls are read into members. Eight two-byte characters pass a
    // limit of 15 characters but take 16 bytes, so they are stopped here.
    if (pDX->m_bSaveAndValidate && value.size() > count) {
        pDX->Fail(FormatInCLocale("This text takes %zu bytes; its setting holds %zu. Characters beyond "
                                  "ASCII take two bytes or more.",
                                  value.size(), count));
    }
}

// True for whatever stat can find under the path, a folder as well as a file.
bool FileExists(const CString& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace

// Adding 0.5 before the cut rounds half up, which holds for values from zero up: 13.46 gives
// 134.6, then 135.1, then 135. The dialog's range of 0 to 100 gives at most 1000, well within 16
// bits.
std::uint16_t PercentToTenths(float percent)
{
    return static_cast<std::uint16_t>(static_cast<int>(percent * 10.0 + 0.5));
}

std::int16_t DegreesToTenths(float degrees)
{
    // A typed 0.7 is stored as a float just below 0.7, so its tenths come to 6.9999999 and a bare
    // cut would give 6. The margin lifts it to 7, and copysign makes -0.7 give -7 in the same way.
    // A real fraction is still cut: 12.39 gives 123.
    const double tenths = static_cast<double>(degrees) * 10.0;
    return static_cast<std::int16_t>(std::trunc(tenths + std::copysign(1e-4, tenths)));
}

// Applying this twice changes nothing more: "run1" becomes "run1.plg", which then holds a dot.
// OnOK relies on that when the user presses OK again after a refused value.
CString WithLogExtension(const CString& path)
{
    return path.find('.') == CString::npos ? path + ".plg" : path;
}

const MessageMap& CBeamStatParamsDlg::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapBuilder<CBeamStatParamsDlg, CDialog> builder;
        // Each button whose state ApplyEnableRules reads must be listed here, or its dependent
        // controls go stale. IDC_CONTINUOUS is listed although no rule reads it, because choosing
        // it deselects the rolling and finite modes.
        for (UINT id : {IDC_WIDTH_USER1, IDC_NA_USER1, IDC_WIDTH_USER2, IDC_NA_USER2, IDC_AMPLITUDE_USER1,
                        IDC_AMPLITUDE_USER2, IDC_RATIO_USER1, IDC_RATIO_USER2, IDC_CONTINUOUS, IDC_ROLLING,
                        IDC_FINITE, IDC_LOG_NONE, IDC_LOG_FILE, IDC_LOG_PORT}) {
            builder.OnCommand(id, &CBeamStatParamsDlg::ApplyEnableRules);
        }
        return builder.Build();
    }();
    return map;
}

CBeamStatParamsDlg::CBeamStatParamsDlg(CWnd* parent) : CDialog(IDD_BEAM_STAT_PARAMS, parent) {}

BOOL CBeamStatParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetChecks(*this, kWidthChecks, m_widthRows);
    SetChecks(*this, kApertureChecks, m_apertureRows);
    SetChecks(*this, kRatioChecks, m_ratioRows);
    SetChecks(*this, kAmplitudeChecks, m_amplitudeRows);
    SetChecks(*this, kShownChecks, m_shownStatistics);
    // A mode other than rolling or finite shows as continuous; likewise an unknown log output
    // below shows as none.
    CheckRadioButton(IDC_CONTINUOUS, IDC_FINITE,
                     m_statisticsMode == kStatisticsRolling  ? IDC_ROLLING
                     : m_statisticsMode == kStatisticsFinite ? IDC_FINITE
                                                             : IDC_CONTINUOUS);
    CheckRadioButton(IDC_LOG_NONE, IDC_LOG_PORT,
                     m_logOutput == kLogFile ? IDC_LOG_FILE : m_logOutput == kLogPort ? IDC_LOG_PORT : IDC_LOG_NONE);

    CDialogControl* delimiters = GetDlgItem(IDC_DELIMITER);
    // The four delimiter names must keep consecutive string ids, starting with the tab.
    for (UINT id = IDS_DELIMITER_TAB; id < IDS_DELIMITER_TAB + 4; ++id) {
        delimiters->AddString(LoadString(id).c_str());
    }
    CDialogControl* ports = GetDlgItem(IDC_LOG_PORT_NAME);
    ports->AddString(LoadString(IDS_PORT_COM1).c_str());
    ports->AddString(LoadString(IDS_PORT_COM2).c_str());
    // The lists are filled after the first exchange; show the chosen texts again.
    delimiters->SetWindowText(m_delimiterName.c_str());
    ports->SetWindowText(m_portName.c_str());

    // This comes last because the rules read the check boxes and radio buttons set above.
    ApplyEnableRules();
    return TRUE;
}

// Serves both directions, members to controls and back. Each check directly follows the exchange
// of its own field, as MFC expects, so that a failure is tied to the right control. The masks and
// radio groups are left to OnInitDialog and OnOK.
void CBeamStatParamsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_USER_CLIP1, m_userClip1);
    DDV_MinMaxFloat(pDX, m_userClip1, 0.0f, 100.0f);
    DDX_Text(pDX, IDC_ROLLING_LENGTH, m_rollingLength);
    DDV_MinMaxUInt(pDX, m_rollingLength, 0, 100);
    DDX_Text(pDX, IDC_FINITE_COUNT, m_finiteCount);
    DDV_MinMaxUInt(pDX, m_finiteCount, 0, 16383);
    DDX_Check(pDX, IDC_CENTROID_ROWS, m_centroidRows);
    DDX_Check(pDX, IDC_PEAK_ROWS, m_peakRows);
    DDX_CBString(pDX, IDC_DELIMITER, m_delimiterName);
    DDX_Text(pDX, IDC_LOG_PATH, m_logFilePath);
    DDV_MaxChars(pDX, m_logFilePath, kPathChars);
    DDV_MaxBytes(pDX, m_logFilePath, kPathChars);
    DDX_Check(pDX, IDC_LOG_SERIAL, m_logSerialNumber);
    DDX_Check(pDX, IDC_LOG_TIME, m_logTime);
    DDX_Text(pDX, IDC_SERIAL_NUMBER, m_serialNumber);
    DDV_MaxChars(pDX, m_serialNumber, kShortTextChars);
    DDV_MaxBytes(pDX, m_serialNumber, kShortTextChars);
    DDX_Check(pDX, IDC_LOG_DATE, m_logDate);
    DDX_CBString(pDX, IDC_LOG_PORT_NAME, m_portName);
    DDV_MaxChars(pDX, m_portName, kShortTextChars);
    DDV_MaxBytes(pDX, m_portName, kShortTextChars);
    DDX_Text(pDX, IDC_USER_CLIP2, m_userClip2);
    DDV_MinMaxFloat(pDX, m_userClip2, 0.0f, 100.0f);
    DDX_Text(pDX, IDC_USER_ANGLE1, m_userAngle1);
    DDV_MinMaxFloat(pDX, m_userAngle1, -90.0f, 90.0f);
    DDX_Text(pDX, IDC_USER_ANGLE2, m_userAngle2);
    DDV_MinMaxFloat(pDX, m_userAngle2, -90.0f, 90.0f);
    DDX_Text(pDX, IDC_USER_RATIO1, m_userRatio1);
    DDV_MinMaxFloat(pDX, m_userRatio1, 0.0f, 100.0f);
    DDX_Text(pDX, IDC_USER_RATIO2, m_userRatio2);
    DDV_MinMaxFloat(pDX, m_userRatio2, 0.0f, 100.0f);
    DDX_Check(pDX, IDC_MFD_ROWS, m_mfdRows);
    DDX_Check(pDX, IDC_AREA_ROWS, m_effectiveAreaRows);
}

void CBeamStatParamsDlg::Enable(UINT id, bool enable)
{
    GetDlgItem(static_cast<int>(id))->EnableWindow(enable ? TRUE : FALSE);
}

// Recomputes each dependent control from the current button states, so it can run at any time and
// in any order of clicks. Disabling a control does not clear it: ratio boxes checked outside
// perpendicular mode stay checked, and OnOK still reads their bits.
void CBeamStatParamsDlg::ApplyEnableRules()
{
    const auto checked = [this](UINT id) { return IsDlgButtonChecked(static_cast<int>(id)) != 0; };
    Enable(IDC_MFD_ROWS, m_mfdMode);
    Enable(IDC_AREA_ROWS, m_mfdMode);
    // One user level serves both the width and the aperture row, so either box keeps its edit
    // field enabled.
    Enable(IDC_USER_CLIP1, checked(IDC_WIDTH_USER1) || checked(IDC_NA_USER1));
    Enable(IDC_USER_CLIP2, checked(IDC_WIDTH_USER2) || checked(IDC_NA_USER2));
    for (const BitCheck& check : kRatioChecks) {
        Enable(check.id, m_perpendicular);
    }
    Enable(IDC_USER_RATIO1, m_perpendicular && checked(IDC_RATIO_USER1));
    Enable(IDC_USER_RATIO2, m_perpendicular && checked(IDC_RATIO_USER2));
    Enable(IDC_ROLLING_LENGTH, checked(IDC_ROLLING));
    Enable(IDC_FINITE_COUNT, checked(IDC_FINITE));
    Enable(IDC_USER_ANGLE1, checked(IDC_AMPLITUDE_USER1));
    Enable(IDC_USER_ANGLE2, checked(IDC_AMPLITUDE_USER2));
    Enable(IDC_LOG_PATH, checked(IDC_LOG_FILE));
    Enable(IDC_LOG_PORT_NAME, checked(IDC_LOG_PORT));
    for (UINT id : kLoggingDetails) {
        Enable(id, !checked(IDC_LOG_NONE));
    }
}

void CBeamStatParamsDlg::OnOK()
{
    m_widthRows = ReadChecks(*this, kWidthChecks);
    m_apertureRows = ReadChecks(*this, kApertureChecks);
    m_ratioRows = ReadChecks(*this, kRatioChecks);
    m_amplitudeRows = ReadChecks(*this, kAmplitudeChecks);
    m_shownStatistics = ReadChecks(*this, kShownChecks);
    // With no button of the group checked, the choice falls to continuous, and below to no
    // logging.
    const int mode = GetCheckedRadioButton(IDC_CONTINUOUS, IDC_FINITE);
    m_statisticsMode = mode == IDC_ROLLING ? kStatisticsRolling : mode == IDC_FINITE ? kStatisticsFinite
                                                                                       : kStatisticsContinuous;
    const int output = GetCheckedRadioButton(IDC_LOG_NONE, IDC_LOG_PORT);
    m_logOutput = output == IDC_LOG_FILE ? kLogFile : output == IDC_LOG_PORT ? kLogPort : kLogNone;
    // Clears an earlier answer, so the flag is set only by the question asked during this OK.
    m_overwriteLog = FALSE;

    // The completed path goes back into the control because UpdateData reads it from there. The
    // length checks therefore cover the extension too: 252 characters without a dot grow to 256
    // and are refused.
    if (m_logOutput == kLogFile) {
        const CString path = WithLogExtension(GetDlgItemText(IDC_LOG_PATH));
        SetDlgItemText(IDC_LOG_PATH, path.c_str());
    }
    // Every value is checked before an existing log file is put at stake.
    if (!UpdateData(TRUE)) {
        return;
    }
    if (m_logOutput == kLogFile && FileExists(m_logFilePath)) {
        CFileLoggingDlg ask(this);
        ask.DoModal();
        // The answer is taken from m_result, not from DoModal. A cancelled question leaves this
        // box open with its entries in place.
        if (ask.m_result == CFileLoggingDlg::kCancelled) {
            return;
        }
        m_overwriteLog = ask.m_result == CFileLoggingDlg::kOverwrite ? TRUE : FALSE;
    }
    // The exchange has already run, so the box is ended directly and not through the base class's
    // OnOK.
    EndDialog(IDOK);
}
