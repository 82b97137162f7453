/*
 * Gathers readings into a table of statistics and keeps that table in step with its settings, the
 * document and saved workspaces. New readings arrive as window messages or through OnUpdate and
 * meet in AddSample, which settles the sample count before RefreshRows shows the result. Changed
 * units, scan mode or parameters go to ResetStatistics instead, which clears the figures and
 * rebuilds the list. m_settings steers nearly all of this, so it has to be loaded before the
 * rolling statistics are created and before columns are built. Loading and saving view state pass
 * through the archive in the same order: base, settings, statistics, limits.
 */
#include "views/beamstats/BeamData.h"

#include "document/MainFrameServices.h"
#include "document/SuspendedDocument.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/AfxCommandIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFile.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMenu.h"
#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "services/ClipboardService.h"
#include "services/FontDialogService.h"
#include "views/beamstats/BeamRowStatistics.h"
#include "views/beamstats/BeamRowTable.h"
#include "views/common/TimingDlg.h"
#include "views/common/ViewFrame.h"
#include "views/common/ViewKind.h"
#include "win32/CLocaleFormat.h"
#include "win32/MessageBoxStyles.h"
#include "win32/Windows1252.h"

#include <QCoreApplication>
#include <QCursor>
#include <algorithm>
#include <new>

namespace {

// Length of each rate unit in tenths of a second: second, minute, hour. The index is
// m_settings.rateUnit, which ApplyTiming checks against the array size before using it.
constexpr UINT kPeriodTenths[] = {10, 600, 36000};
// Zero-based, so this is the fourth popup of the menu resource.
constexpr int kOptionsPopup = 3;
// One of the two archive kinds for which SaveViewState stores a sample count of zero.
constexpr WorkspaceKind kWorkspaceZjg = 3;

} // namespace

// UM_NEW_SCAN leads straight to AddSample here, without the collecting test that OnUpdate makes
// for the same code. That is what lets the Log command take a single sample while the view is not
// collecting.
const MessageMap& CBeamData::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CBeamData, CTavView>()
                                      .OnCommand(ID_PARAMETERS, &CBeamData::OnParameters)
                                      .OnCommand(ID_TIMING, &CBeamData::OnTiming)
                                      .OnUpdateCommandUI(ID_TIMING, &CBeamData::OnUpdateTiming)
                                      .OnCommand(ID_FONT, &CBeamData::OnFont)
                                      .OnCommand(ID_RESET_STATISTICS, &CBeamData::ResetStatistics)
                                      .OnCommand(ID_EDIT_COPY, &CBeamData::OnEditCopy)
                                      .OnNotify(IDC_BEAM_LIST, NM_DBLCLK, &CBeamData::OnListDoubleClick)
                                      .OnNotify(IDC_BEAM_LIST, LVN_KEYDOWN, &CBeamData::OnListKeyDown)
                                      .OnNotify(IDC_BEAM_LIST, NM_RCLICK, &CBeamData::OnListRightClick)
                                      .OnMessage(UM_NEW_SCAN, &CBeamData::AddSample)
                                      .OnMessage(UM_DATA_UPDATED, &CBeamData::OnDataUpdated)
                                      .OnMessage(UM_SCAN_MODE_CHANGED, &CBeamData::OnSettingsChanged)
                                      .OnMessage(UM_UNITS_CHANGED, &CBeamData::OnSettingsChanged)
                                      .OnMessage(UM_PARAMETERS_CHANGED, &CBeamData::OnSettingsChanged)
                                      .Build();
    return map;
}

// The profile is read first because CreateRollingStats depends on the statistics mode and rolling
// length. If the tables cannot be allocated, exit only asks the event loop to end, so the object
// lives on with a null m_tables; this is why OnInitialUpdate, AddSample, OnUpdate and
// LoadViewState test it.
CBeamData::CBeamData() : CTavView(VIEW_BEAM_STATISTICS)
{
    m_settings.ReadProfile(m_keyName);
    m_tables.reset(new (std::nothrow) CBeamStatTables);
    if (!m_tables) {
        ShowFrameMessage(IDS_GLOBAL_MEMORY_NOT_AVAILABLE, IDS_MEMORY_ERROR, MB_ICONEXCLAMATION);
        QCoreApplication::exit(0);
        return;
    }
    ClearLimits();
    CreateRollingStats();
    ClearStatistics();
}

CBeamData::~CBeamData() = default;

// Does nothing outside rolling mode. The allocation does not throw, so a slot may stay null, and
// users of m_rollingStats have to test it as ClearStatistics does.
void CBeamData::CreateRollingStats()
{
    if (m_settings.statisticsMode != kStatisticsRolling) {
        return;
    }
    for (auto& stats : m_rollingStats) {
        stats.reset(new (std::nothrow) CRunningStats(m_settings.rollingLength));
    }
}

// Decides by the mode now in m_settings, so call it before that mode is overwritten. After a
// change from rolling to another mode it would return early and leave the old objects in place.
void CBeamData::DeleteRollingStats()
{
    if (m_settings.statisticsMode != kStatisticsRolling) {
        return;
    }
    for (auto& stats : m_rollingStats) {
        stats.reset();
    }
}

// Limits are left alone; ClearLimits handles those. m_tables must exist.
void CBeamData::ClearStatistics()
{
    m_settings.samplesTaken = 0;
    m_tables->ClearStatistics();
    if (m_settings.statisticsMode == kStatisticsRolling) {
        for (auto& stats : m_rollingStats) {
            if (stats) {
                stats->Reset();
            }
        }
    }
}

void CBeamData::ClearLimits()
{
    m_tables->ClearLimits();
}

BOOL CBeamData::AnyLimitEnabled() const
{
    return m_tables->AnyLimitEnabled();
}

void CBeamData::OnInitialUpdate()
{
    if (!m_tables) {
        return;
    }
    if (auto* frame = dynamic_cast<CViewFrame*>(GetParentFrame())) {
        frame->CreateLocalToolbar(IDR_BEAM_STATISTICS);
    }
    CTavDoc* doc = GetDocument();
    // Only unit 0, a rate per second, is held to the document's maximum: with a maximum of 5, a
    // stored rate of 10 becomes 5, while 10 per minute stays.
    if (m_settings.rateUnit == 0 && m_settings.updateRate > doc->GetMaxUpdateRate()) {
        m_settings.updateRate = static_cast<std::uint16_t>(doc->GetMaxUpdateRate());
    }
    UpdateTitle();
    if (doc->IsCollecting()) {
        ToggleCollect();
    }
    CTavView::OnInitialUpdate();

    RECT client{};
    GetClientRect(&client);
    m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER, client, this, IDC_BEAM_LIST);
    m_list.SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_TWOCLICKACTIVATE);
    CreateStateImages(1);
    BuildRows(FALSE);
    ApplyListFont();
}

// The columns are fitted last because the width a cell needs depends on the font just set.
void CBeamData::ApplyListFont()
{
    m_listFont.DeleteObject();
    m_listFont.CreateFontIndirect(&m_settings.listFont);
    m_list.SetFont(&m_listFont, TRUE);
    m_list.FitColumnsToCells();
}

// Empties the list and lays out its columns from the shownStatistics bits. The old row codes, last
// row and limits are set aside first, so that the rows built next can be matched with the limits
// they had.
void CBeamData::BuildColumns(BOOL writeLogHeader)
{
    // The remaining columns shift left after each deletion, so index 0 is the right one every
    // time.
    while (m_list.GetColumnCount() > 0) {
        m_list.DeleteColumn(0);
    }
    m_list.DeleteAllItems();

    std::copy(std::begin(m_list.m_codes), std::end(m_list.m_codes), m_list.m_previousCodes);
    m_list.m_previousLastRow = m_list.m_lastRow;
    m_tables->SaveLimitsForRebuild();

    // Zero means the statistic is not shown, which is unambiguous because column 0 holds the
    // parameter names. If just two statistics are shown, the one with the lower bit gets column 1
    // and the other column 2.
    std::fill(std::begin(m_columnOf), std::end(m_columnOf), 0);
    m_list.InsertColumnAutoWidth(LoadString(IDS_PARAMETER_HEADING).c_str(), 0);
    int column = 1;
    for (int s = kValue; s < kStatisticCount; ++s) {
        if ((m_settings.shownStatistics & (1u << s)) != 0) {
            m_list.InsertColumnAutoWidth(StatisticHeading(static_cast<BeamStatistic>(s)).c_str(), column);
            m_columnOf[s] = static_cast<WORD>(column++);
        }
    }

    if (writeLogHeader) {
        char text[32] = {};
        if (m_settings.logSerialNumber) {
            WriteLogLine(Utf8FromWindows1252Field(m_settings.serialNumber).c_str(), TRUE, FALSE, 1);
        }
        if (m_settings.logDate) {
            GetDocument()->GetDateString(text);
            WriteLogLine(text, TRUE, FALSE, 1);
        }
        if (m_settings.logTime) {
            WriteLogLine("Time", TRUE, FALSE, m_settings.delimiter);
        }
    }
}

// Counts from the settings rather than the list, including the name column: three shown statistics
// give 4. The two can differ between a settings change and the next rebuild.
int CBeamData::GetColumnCount() const
{
    int count = 1;
    for (int s = kValue; s < kStatisticCount; ++s) {
        count += (m_settings.shownStatistics & (1u << s)) != 0 ? 1 : 0;
    }
    return count;
}

void CBeamData::SaveColumnWidths()
{
    // The smallest of the three counts keeps both the list and the array in range. If the settings
    // now ask for 6 columns but the list still has 4, four widths are stored.
    const int count = std::min(GetColumnCount(), std::min(m_list.GetColumnCount(), kBeamColumnWidthCount));
    for (int c = 0; c < count; ++c) {
        m_settings.columnWidths[c] = static_cast<std::uint32_t>(m_list.GetColumnWidth(c));
    }
}

void CBeamData::RestoreColumnWidths()
{
    const int count = std::min(m_list.GetColumnCount(), kBeamColumnWidthCount);
    for (int c = 0; c < count; ++c) {
        m_list.SetColumnWidth(c, static_cast<int>(m_settings.columnWidths[c]));
    }
    m_list.FitColumnsToCells();
}

void CBeamData::RebuildTable()
{
    SaveColumnWidths();
    BuildRows(FALSE);
    RestoreColumnWidths();
    RefreshRows(FALSE);
}

void CBeamData::ResetStatistics()
{
    ClearStatistics();
    RebuildTable();
}

// m_titleFormat must hold exactly one integer conversion, since the sample count is the sole
// argument.
void CBeamData::UpdateTitle()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(FormatInCLocale(m_titleFormat.c_str(), static_cast<int>(m_settings.samplesTaken)).c_str());
    }
}

LRESULT CBeamData::AddSample(WPARAM, LPARAM)
{
    if (!m_tables) {
        return 0;
    }
    // A pending pointing state restarts the statistics once: the flag is cleared here, so
    // following samples accumulate normally until it is set again.
    if (m_settings.pointing != 0 && m_settings.pointingState != 0) {
        m_settings.pointingState = 0;
        ClearStatistics();
        SaveColumnWidths();
        BuildRows(FALSE);
        RestoreColumnWidths();
    }
    // The limit is tested before counting. With finiteCount 10, calls one to ten are counted, and
    // the eleventh takes no sample but withdraws the view from collection.
    if (m_settings.statisticsMode == kStatisticsFinite && m_settings.samplesTaken >= m_settings.finiteCount) {
        GetDocument()->RemoveCollector(this);
        m_placement.collecting = 0;
        return 0;
    }
    // In rolling mode the count stops at the window length: with rollingLength 20 it stays at 20,
    // yet each further sample still reaches RefreshRows.
    if (m_settings.statisticsMode != kStatisticsRolling || m_settings.samplesTaken < m_settings.rollingLength) {
        ++m_settings.samplesTaken;
    }
    RefreshRows(TRUE);
    return 0;
}

LRESULT CBeamData::OnDataUpdated(WPARAM, LPARAM)
{
    return AddSample();
}

LRESULT CBeamData::OnSettingsChanged(WPARAM, LPARAM)
{
    ResetStatistics();
    return 0;
}

// The low word of the hint carries the update code. A new scan counts only while this view
// collects, updated data counts regardless, and replaced data clears the statistics before being
// taken as the first sample. The base class is called in every case, even before the list exists.
void CBeamData::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    if (m_tables && m_list.GetSafeHwnd() != nullptr) {
        switch (LOWORD(static_cast<DWORD>(hint))) {
        case UM_NEW_SCAN:
            if (m_placement.collecting != 0) {
                AddSample();
            }
            break;
        case UM_DATA_UPDATED:
            AddSample();
            break;
        case UM_SCAN_MODE_CHANGED:
        case UM_UNITS_CHANGED:
        case UM_PARAMETERS_CHANGED:
            ResetStatistics();
            break;
        case UM_DATA_REPLACED:
            ResetStatistics();
            AddSample();
            break;
        default:
            break;
        }
    }
    CTavView::OnUpdate(sender, hint, pHint);
}

// Two rows with three shown statistics give 2 * (1 + 3) = 8 lines. A last row of -1 gives empty
// text.
CString CBeamData::BuildTableText()
{
    CString text;
    const int shownColumns = GetColumnCount() - 1;
    for (int row = 0; row <= m_list.m_lastRow; ++row) {
        text += m_list.GetItemText(row, 0) + "\r\n";
        for (int c = 1; c <= shownColumns; ++c) {
            text += m_list.GetColumnText(c) + ":" + m_list.GetItemText(row, c) + "\r\n";
        }
    }
    return text;
}

void CBeamData::OnEditCopy()
{
    const auto* frame = dynamic_cast<const CMDIChildWnd*>(GetParentFrame());
    if (frame != nullptr && frame->IsIconic()) {
        return;
    }
    const CString text = BuildTableText();
    CTavView::OnEditCopy();
    Clipboard().AddText(text);
}

BOOL CBeamData::WriteViewText(LPCTSTR path)
{
    const CString target = path != nullptr ? path : "";
    if (target.find('.') == CString::npos) {
        return FALSE;
    }
    CFile file;
    // modeCreate is absent, so the file must already exist; modeNoTruncate and the seek to the end
    // keep its present contents.
    if (!file.Open(target, CFile::modeWrite | CFile::modeNoTruncate)) {
        return FALSE;
    }
    const std::string bytes = Windows1252FromUtf8(LoadString(IDS_BEAM_EXPORT_TITLE) + BuildTableText() + "\r\n");
    try {
        file.SeekToEnd();
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

BOOL CBeamData::LoadViewState(CRecordArchive* ar)
{
    if (!m_tables || !CTavView::LoadViewState(ar)) {
        return FALSE;
    }
    // Must precede Read, which replaces the mode this call tests.
    DeleteRollingStats();
    if (!m_settings.Read(ar)) {
        return FALSE;
    }
    ClearLimits();
    CreateRollingStats();
    if (CarriesStatistics(ar->kind) && !m_tables->ReadStatistics(ar)) {
        return FALSE;
    }
    // The file's version decides whether limits are present to be read; without a main frame the
    // program's own version is assumed.
    const MainFrameServices* frame = GetMainFrameServices();
    const DWORD version = frame != nullptr ? frame->GetFileVersion() : kProgramVersion;
    if (CarriesLimits(ar->kind) && VersionHasLimits(version) && !m_tables->ReadLimits(ar)) {
        return FALSE;
    }
    RestorePlacement();
    ApplyListFont();
    UpdateStateImageSize();
    // Must come before BuildRows, because BuildColumns saves the list's current codes as the
    // previous layout. Otherwise the loaded limits would be matched against the rows shown before
    // loading.
    AdoptRowLayout();
    BuildRows(FALSE);
    RefreshRows(FALSE);
    const int count = std::min(GetColumnCount(), 6);
    std::copy(m_settings.firstColumnWidths, m_settings.firstColumnWidths + count, m_settings.columnWidths);
    RestoreColumnWidths();
    return TRUE;
}

// Unused slots become 0, and m_lastRow is an index: three rows give 2, no rows give -1.
// CurrentRows must not return more rows than m_codes has slots.
void CBeamData::AdoptRowLayout()
{
    const std::vector<BeamRow> rows = CurrentRows();
    std::fill(std::begin(m_list.m_codes), std::end(m_list.m_codes), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        m_list.m_codes[row] = rows[row].code;
    }
    m_list.m_lastRow = static_cast<int>(rows.size()) - 1;
}

BOOL CBeamData::SaveViewState(CRecordArchive* ar)
{
    SaveColumnWidths();
    std::copy(m_settings.columnWidths, m_settings.columnWidths + 6, m_settings.firstColumnWidths);
    // A copy is written so that zeroing the count for these kinds leaves the running view's own
    // count untouched.
    CBeamDataSettings written = m_settings;
    if (ar->kind == kWorkspaceZjg || ar->kind == kConfigurationKind) {
        written.samplesTaken = 0;
    }
    if (!CTavView::SaveViewState(ar) || !written.Write(ar)) {
        return FALSE;
    }
    if (CarriesStatistics(ar->kind) && !m_tables->WriteStatistics(ar)) {
        return FALSE;
    }
    return CarriesLimits(ar->kind) ? m_tables->WriteLimits(ar) : TRUE;
}

// The old registration is dropped first, so a changed rate replaces it rather than adding a second
// one. A rate of zero or an unknown unit then leaves the view unregistered.
void CBeamData::ApplyTiming()
{
    CTavDoc* doc = GetDocument();
    doc->RemoveCollector(this);
    const std::uint16_t rate = m_settings.updateRate;
    const std::uint16_t unit = m_settings.rateUnit;
    if (m_placement.collecting == 0 || rate == 0 || unit >= std::size(kPeriodTenths)) {
        return;
    }
    // The factor 100 turns tenths of a second into milliseconds: 4 per minute gives 600 * 100 / 4
    // = 15000. If the document refuses, the view is marked as not collecting.
    if (!doc->AddCollector(-1, kPeriodTenths[unit] * 100 / rate, this)) {
        m_placement.collecting = 0;
    }
}

BOOL CBeamData::OnCmdMsg(UINT id, int code, void* extra)
{
    if (id == ID_LOG && code == CN_COMMAND && extra == nullptr) {
        // The main frame's Log: a sample now.
        PostMessage(UM_NEW_SCAN, 0, 0);
        return TRUE;
    }
    return CTavView::OnCmdMsg(id, code, extra);
}

void CBeamData::OnTiming()
{
    CTavDoc* doc = GetDocument();
    CTimingDlg dialog(IDD_TIMING, this);
    dialog.m_rate = m_settings.updateRate;
    dialog.m_unit = m_settings.rateUnit;
    dialog.m_maximumRate = doc->GetMaxUpdateRate();
    // Lasts until the function returns, so it also covers the ApplyTiming call below.
    const SuspendedDocument suspended(*doc);
    if (dialog.DoModal() == IDOK) {
        m_settings.updateRate = static_cast<std::uint16_t>(dialog.m_rate);
        m_settings.rateUnit = static_cast<std::uint16_t>(dialog.m_unit);
        if (m_placement.collecting != 0) {
            ApplyTiming();
        }
    }
}

void CBeamData::OnUpdateTiming(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetDocument()->IsMfdMode() ? FALSE : TRUE);
}

// Cancelling the dialog changes nothing. Otherwise the choice is stored in m_settings first,
// because ApplyListFont creates the font from there.
void CBeamData::OnFont()
{
    LOGFONT current{};
    if (m_list.GetFont() == nullptr || !m_list.GetFont()->GetLogFont(&current)) {
        current = m_settings.listFont;
    }
    CFont start;
    start.CreateFontIndirect(&current);
    QFont font = start.ToQFont();
    if (!FontDialog().Choose(font)) {
        return;
    }
    LOGFONT chosen = LogFontFromQFont(font);
    m_settings.listFont = chosen;
    ApplyListFont();
    UpdateStateImageSize();
    RebuildTable();
}

void CBeamData::OnListRightClick()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_BEAM_STATISTICS)) {
        return;
    }
    if (CMenu* options = menu.GetSubMenu(kOptionsPopup)) {
        // The check mark shows this view's own collecting state, and the item is greyed while the
        // document as a whole is not collecting.
        if (GetDocument()->IsCollecting()) {
            options->CheckMenuItem(ID_DATA_COLLECTION, m_placement.collecting != 0 ? MF_CHECKED : MF_UNCHECKED);
        } else {
            options->EnableMenuItem(ID_DATA_COLLECTION, MF_GRAYED);
        }
        const QPoint at = QCursor::pos();
        options->TrackPopupMenu(TPM_RIGHTBUTTON, at.x(), at.y(), this);
    }
    menu.DestroyMenu();
}

void CBeamData::OnSize(UINT type, int cx, int cy)
{
    CTavView::OnSize(type, cx, cy);
    // A size change can arrive before OnInitialUpdate has created the list.
    if (m_list.GetSafeHwnd() != nullptr) {
        RECT client{};
        GetClientRect(&client);
        m_list.MoveWindow(0, 0, client.right - client.left, client.bottom - client.top);
    }
}

void CBeamData::OnDestroy()
{
    m_settings.WriteProfile(m_keyName);
    CTavView::OnDestroy();
}
