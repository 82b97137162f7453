/*
 * Runs a chart window that plots one measured quantity of a document against time or sample
 * number, as one curve or two. Messages, menu commands and dialogs change m_settings, and graph_,
 * built over the same settings, then carries the change into the chart and its point data. While
 * collecting, the view is registered with the document as a collector; new scans go to the graph,
 * and SampleOf supplies values for an axis. A change of set count or capacity needs new chart data
 * before points are stored, with line colours applied after that. Loading and saving walk the same
 * sequence of records: base state, settings, then the points of each set.
 */
#include "views/timestats/TimeStatView.h"

#include "document/SuspendedDocument.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "services/CommonDialogService.h"
#include "views/timestats/TimeStatAxesDlg.h"
#include "views/timestats/TimeStatParamDlg.h"
#include "views/timestats/TimeStatParamTypes.h"
#include "views/timestats/TimeStatSamples.h"
#include "views/timestats/TimeStatTimingDlg.h"
#include "views/common/ViewFrame.h"
#include "views/common/ViewKind.h"
#include "views/common/ViewTextExport.h"
#include "win32/CLocaleFormat.h"
#include "win32/Gcvt.h"
#include "win32/Windows1252.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr UINT WM_PALETTE_REQUEST = 0xFBA;
constexpr UINT WM_PAUSE_CHART = 0xFBB;
constexpr UINT WM_RESUME_CHART = 0xFBC;
// Zero-based position of a popup in the menu resource, so 3 is the fourth one; reordering that
// menu means changing this.
constexpr UINT kOptionsPopup = 3;
constexpr std::uint16_t kMinCapacity = 5;
constexpr float kDefaultXLimitSamples = 4096.0f;
constexpr int kPerpendicularScanMode = 2;
constexpr WORD kAmplitude = 26;
// Bit tested in the wParam of UM_UNITS_CHANGED; without it OnUnitsChanged does nothing.
constexpr WORD kUnitsChangedAmplitude = 0x4;
constexpr std::size_t kMaxCaption = 100;
constexpr int kMinViewSize = 150;
// Archive kind that carries settings but no points: SaveViewState writes a count of 0 for it, and
// LoadViewState returns before the display work.
constexpr WorkspaceKind kNoPointsKind = 3;

} // namespace

const MessageMap& CTimeStatView::ClassMessageMap()
{
    // Built on the first call and shared by all instances of the view.
    static const MessageMap map =
        MessageMapBuilder<CTimeStatView, CTavView>()
            .OnMessage(UM_NEW_SCAN, &CTimeStatView::OnNewData)
            .OnMessage(UM_DATA_UPDATED, &CTimeStatView::OnDataUpdated)
            .OnMessage(UM_SCAN_MODE_CHANGED, &CTimeStatView::OnScanModeChanged)
            .OnMessage(UM_UNITS_CHANGED, &CTimeStatView::OnUnitsChanged)
            .OnMessage(UM_PARAMETERS_CHANGED, &CTimeStatView::OnParametersChanged)
            .OnMessage(WM_PALETTE_REQUEST, &CTimeStatView::OnPaletteRequest)
            .OnMessage(WM_PAUSE_CHART, &CTimeStatView::OnPauseChart)
            .OnMessage(WM_RESUME_CHART, &CTimeStatView::OnResumeChart)
            .OnCommand(ID_RESET_GRAPH, &CTimeStatView::OnResetGraph)
            .OnUpdateCommandUI(ID_RESET_GRAPH, &CTimeStatView::OnUpdateAlwaysEnabled)
            .OnCommand(ID_GRID_ON, &CTimeStatView::OnGridOn)
            .OnUpdateCommandUI(ID_GRID_ON, &CTimeStatView::OnUpdateGridOn)
            .OnCommand(ID_MEAN, &CTimeStatView::OnMean)
            .OnUpdateCommandUI(ID_MEAN, &CTimeStatView::OnUpdateMean)
            .OnCommand(ID_MIN_MAX, &CTimeStatView::OnMinMax)
            .OnUpdateCommandUI(ID_MIN_MAX, &CTimeStatView::OnUpdateMinMax)
            .OnCommand(ID_STD_DEV, &CTimeStatView::OnStdDev)
            .OnUpdateCommandUI(ID_STD_DEV, &CTimeStatView::OnUpdateStdDev)
            .OnCommand(ID_SHOW_CALCULATIONS, &CTimeStatView::OnShowCalculations)
            .OnUpdateCommandUI(ID_SHOW_CALCULATIONS, &CTimeStatView::OnUpdateShowCalculations)
            .OnCommand(ID_TIMING, &CTimeStatView::OnTiming)
            .OnCommand(ID_AXES, &CTimeStatView::OnAxes)
            .OnCommand(ID_PARAMETERS, &CTimeStatView::OnParameters)
            .OnCommand(ID_FONT, &CTimeStatView::OnFont)
            .Build();
    return map;
}

// The starting capacity comes from the default duration and rate, converted to samples. The clamp
// works on the double before it is narrowed, so a duration worth 2 samples still gives room for 5.
CTimeStatView::CTimeStatView() : CTavView(VIEW_TIME_STATISTICS)
{
    const double samples = ToSamples(m_settings.duration, m_settings.durationUnit, m_settings.updateRate,
                                     m_settings.rateUnit);
    m_settings.capacity =
        static_cast<std::uint16_t>(std::clamp(samples, static_cast<double>(kMinCapacity), double{kMaxTimeStatPoints}));
}

CTimeStatView::~CTimeStatView()
{
    if (CTavDoc* document = GetDocument()) {
        document->UnregisterClipLevel(m_settings.clipLevel, this);
    }
    // Done in the body because m_chart and m_settings still exist here; members are destroyed only
    // after it ends.
    graph_.FreeChartData();
}

// The base window has to exist before the chart can be its child, and the graph can set chart
// properties only once it has the chart's handle. A failure at either step returns FALSE and
// leaves the graph without a chart.
BOOL CTimeStatView::Create(CFrameWnd* frame, CDocument* document)
{
    if (!CTavView::Create(frame, document)) {
        return FALSE;
    }
    RECT client{};
    GetClientRect(&client);
    if (!m_chart.Create("", WS_CHILD | WS_VISIBLE, client, this, 0)) {
        return FALSE;
    }
    graph_.SetChart(m_chart.ChartHandle());
    graph_.ApplyCreationProperties();
    return TRUE;
}

void CTimeStatView::OnInitialUpdate()
{
    if (auto* frame = dynamic_cast<CViewFrame*>(GetParentFrame())) {
        frame->CreateLocalToolbar(IDR_TIME_STATISTICS);
    }
    CTavDoc* document = GetDocument();
    const int maxRate = document->GetMaxUpdateRate();
    // The document's limit is compared only with rate unit 0, which ApplyTiming treats as samples
    // per second. With a limit of 10, a rate of 20 becomes 10; a limit of 0 or less leaves the
    // rate alone.
    if (maxRate > 0 && m_settings.rateUnit == 0 && m_settings.updateRate > maxRate) {
        m_settings.updateRate = static_cast<std::uint16_t>(maxRate);
    }
    const bool perpendicular = document->GetScanMode() == kPerpendicularScanMode;
    // The set count must be settled before ResetChartData below, which prepares the data for that
    // many curves.
    m_settings.setCount = perpendicular ? 2 : 1;
    m_settings.axisChoice = perpendicular ? kAxisBoth : 0;
    for (WORD axis = 0; axis < 2; ++axis) {
        // The clip level is held in tenths: a stored 135 is passed to the format as 13.5. Both
        // axes get a name even when only one is plotted, so a later switch to two curves finds
        // both.
        m_settings.SetName(axis, FormatInCLocale(LoadString(IDS_ANGULAR_WIDTH_NAME).c_str(), m_settings.clipLevel * 0.1,
                                                 static_cast<double>(document->GetPhi(axis, 1))));
    }
    graph_.ResetChartData();
    ApplyLineColors();
    ApplySetLabels();
    graph_.UpdateXAxis();
    // Collection is switched only after data, colours and labels are in place, because samples may
    // follow from then on.
    if (document->IsCollecting()) {
        ToggleCollect();
    }
    CTavView::OnInitialUpdate();
}

// The hint packs a message number in its low word and that message's wParam in its high word. A
// high word of 4 with UM_UNITS_CHANGED, for example, calls OnUnitsChanged(4, 0). The same handlers
// serve messages sent directly to the window, and the base class still sees the hint afterwards.
void CTimeStatView::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    const auto packed = static_cast<DWORD>(hint);
    const WPARAM wParam = HIWORD(packed);
    switch (LOWORD(packed)) {
    case UM_NEW_SCAN:
        // The collecting test belongs here because OnNewData itself passes each call on to the
        // graph without checking.
        if (m_placement.collecting != 0) {
            OnNewData(0, 0);
        }
        break;
    case UM_DATA_UPDATED: OnDataUpdated(0, 0); break;
    case UM_SCAN_MODE_CHANGED: OnScanModeChanged(0, 0); break;
    case UM_UNITS_CHANGED: OnUnitsChanged(wParam, 0); break;
    case UM_PARAMETERS_CHANGED: OnParametersChanged(0, 0); break;
    default: break;
    }
    CTavView::OnUpdate(sender, hint, pHint);
}

CString CTimeStatView::FrameTitle() const
{
    return "Time Statistics for " + ParamTypeName(m_settings.paramType) + " - Quorvane Inc.";
}

// The frame title contains the parameter type's name, so whoever changes paramType must come
// through here to keep the chart labels and the title in step.
void CTimeStatView::ApplySetLabels()
{
    graph_.ApplySetLabelsToChart();
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(FrameTitle().c_str());
    }
}

void CTimeStatView::ApplyLineColors()
{
    graph_.ApplyLineColors();
}

void CTimeStatView::ApplyFonts()
{
    graph_.ApplyFonts();
}

void CTimeStatView::ApplyGrid()
{
    graph_.ApplyGrid();
}

// An empty result means there is no value to plot; it is returned at once when the view has no
// document.
std::optional<double> CTimeStatView::SampleOf(WORD axis)
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return std::nullopt;
    }
    return TakeSample(*document, m_settings, axis);
}

// The flag and the registration are dropped together. The flag is cleared even without a document,
// so the view never believes it is collecting when nothing can feed it.
void CTimeStatView::StopCollecting()
{
    m_placement.collecting = 0;
    if (CTavDoc* document = GetDocument()) {
        document->RemoveCollector(this);
    }
}

// A parent that is missing or is not an MDI child frame counts as not minimised.
bool CTimeStatView::IsFrameMinimised() const
{
    const auto* frame = dynamic_cast<const CMDIChildWnd*>(GetParentFrame());
    return frame != nullptr && frame->IsIconic();
}

// Statistics are offered from the third point on. The menu update handlers and the context menu
// both rely on this one test, so they enable the same commands.
bool CTimeStatView::HasStatistics() const
{
    return m_settings.count > 2;
}

void CTimeStatView::OnUpdateAlwaysEnabled(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CTimeStatView::OnUpdateGridOn(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_settings.gridOn != 0);
}

void CTimeStatView::OnUpdateMean(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasStatistics());
    cmdUI->SetCheck((m_settings.statLines & kStatMean) != 0);
}

void CTimeStatView::OnUpdateMinMax(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasStatistics());
    // OnMinMax flips the minimum and maximum bits together, so the minimum bit stands for both in
    // the check mark.
    cmdUI->SetCheck((m_settings.statLines & kStatMinimum) != 0);
}

void CTimeStatView::OnUpdateStdDev(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasStatistics());
    cmdUI->SetCheck((m_settings.statLines & kStatDeviation) != 0);
}

void CTimeStatView::OnUpdateShowCalculations(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasStatistics());
    cmdUI->SetCheck(m_settings.showCalculations != 0);
}

void CTimeStatView::OnGridOn()
{
    m_settings.gridOn = m_settings.gridOn != 0 ? 0 : 1;
    ApplyGrid();
    RefreshView();
}

// Exclusive-or turns each given line on or off independently of the others, and a second call with
// the same bits restores the first state. The chart data is allocated again for the changed set of
// lines, and the colours must follow that allocation.
void CTimeStatView::ToggleStatLines(std::uint32_t bits)
{
    m_settings.statLines ^= bits;
    graph_.AllocChartData();
    ApplyLineColors();
    RefreshView();
}

void CTimeStatView::OnMean()
{
    ToggleStatLines(kStatMean);
}

void CTimeStatView::OnMinMax()
{
    ToggleStatLines(kStatMinimum | kStatMaximum);
}

void CTimeStatView::OnStdDev()
{
    ToggleStatLines(kStatDeviation);
}

void CTimeStatView::OnShowCalculations()
{
    m_settings.showCalculations = m_settings.showCalculations != 0 ? 0 : 1;
    // Called after switching either way, so the table is brought up to date when it is turned off
    // as well as on.
    graph_.BuildCalcTable();
    RefreshView();
}

void CTimeStatView::OnResetGraph()
{
    graph_.OnResetGraph();
}

// Brings the document's collector list into line with m_placement.collecting. It either removes
// this view or registers it with the current rate, and clears the flag when registration does not
// succeed, so the flag does not claim a collection that never started.
void CTimeStatView::ApplyTiming()
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    // A full graph has no room for another point. Clearing the flag here makes the next test
    // remove the collector and return.
    if (m_settings.count >= m_settings.capacity) {
        ShowMessage(IDS_TOO_MANY_POINTS, IDS_PARAMETER_ERROR, MB_OK | MB_ICONEXCLAMATION);
        m_placement.collecting = 0;
    }
    if (m_placement.collecting == 0) {
        document->RemoveCollector(this);
        return;
    }
    // A postponed reset is carried out before registration, so that new points do not join the old
    // ones.
    if (graph_.resetPending) {
        OnResetGraph();
    }
    BOOL registered = FALSE;
    if (m_settings.manual != 0) {
        registered = document->AddCollector(1, 10, this);
    } else if (m_settings.updateRate != 0) {
        constexpr UINT kPeriods[] = {1000, 60000, 3600000};
        // The table holds a second, a minute and an hour in milliseconds; units above 2 count as
        // hours. Four samples per minute give 60000 / 4 = 15000 ms, and the integer division drops
        // fractions, so 7 per second give 142 ms. The enclosing test keeps a rate of 0 away from
        // the division.
        const UINT period = kPeriods[std::min<std::uint16_t>(m_settings.rateUnit, 2)] / m_settings.updateRate;
        registered = document->AddCollector(-1, period, this);
    }
    // Also reached with a rate of 0 in timed mode, where no collector was requested at all.
    if (!registered) {
        m_placement.collecting = 0;
    }
}

void CTimeStatView::OnTiming()
{
    CTavDoc* document = GetDocument();
    // Stays in scope to the end of the method, so OnAxes and ApplyTiming, when called from here,
    // run inside it. OnAxes creates another one, so these objects have to nest.
    const SuspendedDocument suspended(*document);
    CTimeStatTimingDlg dialog(this);
    dialog.m_manual = m_settings.manual != 0;
    dialog.m_rateUnit = m_settings.rateUnit;
    dialog.m_durationUnit = m_settings.durationUnit;
    dialog.m_points = m_settings.capacity;
    dialog.m_rate = m_settings.updateRate;
    dialog.m_duration = m_settings.duration;
    dialog.m_rateLimits[0] = static_cast<WORD>(document->GetMaxUpdateRate());
    dialog.m_dataSets = m_settings.setCount;
    if (dialog.DoModal() == IDOK) {
        // A smaller entry is raised to the minimum before the comparison, so typing 3 when the
        // capacity is already 5 is no change.
        const auto capacity = static_cast<std::uint16_t>(std::max<UINT>(dialog.m_points, kMinCapacity));
        const bool capacityChanged = capacity != m_settings.capacity;
        // The manual flags are compared as true or false, since the dialog and the settings may
        // hold different nonzero values for on.
        const bool changed = dialog.m_rate != m_settings.updateRate || dialog.m_rateUnit != m_settings.rateUnit ||
                             dialog.m_duration != m_settings.duration ||
                             dialog.m_durationUnit != m_settings.durationUnit ||
                             (dialog.m_manual != 0) != (m_settings.manual != 0) || capacityChanged;
        if (changed) {
            m_settings.updateRate = static_cast<std::uint16_t>(dialog.m_rate);
            m_settings.rateUnit = KnownTimeUnit(dialog.m_rateUnit, kRateUnitPerHour);
            m_settings.duration = static_cast<std::uint16_t>(dialog.m_duration);
            m_settings.durationUnit = KnownTimeUnit(dialog.m_durationUnit, kTimeUnitPoints);
            m_settings.manual = dialog.m_manual != 0 ? 1 : 0;
            m_settings.capacity = capacity;
            // Points taken with the former timing do not fit the new time scale. With the count at
            // 0, ConfirmErase asks its question only if a reset is pending.
            m_settings.count = 0;
        }
        // The data object is sized by the capacity, so it is replaced only when that number
        // changes, and before the reset below uses it.
        if (capacityChanged) {
            graph_.ReplaceWithEmptyData();
        }
        // Manual samples have no fixed interval, so the x axis has to count points. The upper
        // limit is cut to the capacity, for example from 600 to 100, and the axes dialog opens so
        // the user can see and adjust the result.
        if (m_settings.manual != 0 && m_settings.xUnit != kTimeUnitPoints) {
            m_settings.xUnit = kTimeUnitPoints;
            m_settings.xMax = std::min<float>(m_settings.xMax, m_settings.capacity);
            OnAxes();
        }
        if (changed) {
            OnResetGraph();
            if (m_placement.collecting != 0) {
                // Registers again, because the collector still runs with the former period or
                // mode.
                ApplyTiming();
            }
            RefreshView();
        }
    }
}

// Fills the dialog with the current limits and the range the parameter type permits, and takes the
// values back only on OK. OnTiming also calls it after forcing the axis to points.
void CTimeStatView::OnAxes()
{
    const SuspendedDocument suspended(*GetDocument());
    const TimeStatParamType& type = ParamTypeInfo(m_settings.paramType);
    CTimeStatAxesDlg dialog(this);
    dialog.m_xMax = m_settings.xMax;
    dialog.m_xMin = m_settings.xMin;
    dialog.m_yMax = m_settings.yMax;
    dialog.m_yMin = m_settings.yMin;
    dialog.m_xUnits = m_settings.xUnit;
    dialog.m_xAuto = m_settings.autoX != 0;
    dialog.m_yAuto = m_settings.autoY != 0;
    dialog.m_manual = m_settings.manual != 0;
    dialog.m_rate = m_settings.updateRate;
    dialog.m_rateUnit = m_settings.rateUnit;
    dialog.m_yStep = static_cast<float>(type.yStep);
    dialog.m_yMaxAllowed = type.yLimit;
    // Types that can go below zero get a range symmetrical about it; the others start at 0.
    dialog.m_yMinAllowed = type.negativeAllowed ? -type.yLimit : 0.0f;
    const float capacity = m_settings.capacity != 0 ? m_settings.capacity : kDefaultXLimitSamples;
    // The capacity is a number of samples, so it is converted to the axis unit before it can serve
    // as the upper limit. A capacity of 0 is replaced by 4096 samples, so the dialog still has a
    // usable range.
    dialog.m_xMaxAllowed = static_cast<float>(
        FromSamples(capacity, m_settings.xUnit, m_settings.updateRate, m_settings.rateUnit));
    dialog.m_xMinAllowed = 0.0f;
    if (dialog.DoModal() == IDOK) {
        m_settings.xMax = dialog.m_xMax;
        m_settings.xMin = dialog.m_xMin;
        m_settings.yMax = dialog.m_yMax;
        m_settings.yMin = dialog.m_yMin;
        m_settings.autoX = dialog.m_xAuto != 0 ? 1 : 0;
        m_settings.autoY = dialog.m_yAuto != 0 ? 1 : 0;
        m_settings.xUnit = KnownTimeUnit(dialog.m_xUnits, kTimeUnitPoints);
    }
    // Also runs after Cancel, because OnTiming changes the unit and upper limit in the settings
    // before it opens this dialog.
    graph_.UpdateXAxis();
    RefreshView();
}

void CTimeStatView::OnParameters()
{
    CTavDoc* document = GetDocument();
    CTimeStatParamDlg dialog;
    const SuspendedDocument suspended(*document);
    dialog.m_paramName = ParamTypeName(m_settings.paramType);
    dialog.m_clipLevel = m_settings.clipLevel;
    dialog.m_axisChoice = m_settings.axisChoice;
    dialog.m_amplitudeReference = static_cast<int>(m_settings.amplitudeReference);
    dialog.m_userAngle = m_settings.userAngle;
    dialog.m_perpendicular = document->IsPerpendicular();
    dialog.m_scanMode = document->GetScanMode();
    dialog.m_pDoc = document;
    dialog.m_colors[0] = m_settings.colors[0];
    dialog.m_colors[1] = m_settings.colors[1];
    // The erase question comes only after OK, and a refusal returns before a single setting is
    // touched, so the graph and its parameters still match.
    if (dialog.DoModal() != IDOK || !ConfirmErase()) {
        return;
    }
    // Kept for the comparison below, since the new choice overwrites the member first.
    const std::uint16_t oldSetCount = m_settings.setCount;
    m_settings.clipLevel = dialog.m_clipLevel;
    m_settings.paramType = ParamTypeFromName(dialog.m_paramName);
    m_settings.userAngle = dialog.m_userAngle;
    m_settings.amplitudeReference = static_cast<std::uint32_t>(std::clamp(dialog.m_amplitudeReference, 0, 2));
    m_settings.axisChoice = static_cast<std::uint16_t>(std::clamp(dialog.m_axisChoice, 0, int{kAxisBoth}));
    // Two curves only where the document has two axes to show.
    const bool both = m_settings.axisChoice == kAxisBoth && document->GetScanMode() == kPerpendicularScanMode;
    m_settings.setCount = both ? 2 : 1;
    m_settings.SetName(0, dialog.m_names[0]);
    m_settings.SetName(1, dialog.m_names[1]);
    m_settings.colors[0] = dialog.m_colors[0];
    m_settings.colors[1] = dialog.m_colors[1];
    // The old data object has the wrong number of curves, so it is freed and rebuilt before
    // colours and labels are applied to it.
    if (m_settings.setCount != oldSetCount) {
        graph_.FreeChartData();
        graph_.ResetChartData();
    }
    ApplyLineColors();
    ApplySetLabels();
    // The points measured the former parameter and cannot be mixed with the new one.
    m_settings.count = 0;
    OnResetGraph();
    graph_.BuildCalcTable();
    RefreshView();
}

// The font dialog works in tenths of a point and the settings in whole points: 12 goes out as 120,
// and a chosen 105 comes back as 10. Anything under 10 tenths becomes 1, so the size never reaches
// 0.
void CTimeStatView::OnFont()
{
    const FontChoice initial{m_settings.FontFace(), static_cast<int>(m_settings.fontSize) * 10, m_settings.bold != 0};
    const std::optional<FontChoice> chosen = CommonDialogs().ChooseFont(initial);
    if (!chosen) {
        return;
    }
    m_settings.SetFontFace(chosen->face);
    m_settings.fontSize = static_cast<std::uint32_t>(std::max(chosen->pointSizeTenths / 10, 1));
    m_settings.bold = chosen->bold ? 1 : 0;
    // Repainting is held back while the fonts change, so the chart is drawn once with the finished
    // result.
    graph_.SetRepaint(false);
    ApplyFonts();
    graph_.SetRepaint(true);
}

LRESULT CTimeStatView::OnNewData(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    graph_.OnNewData();
    return 0;
}

// Carries out a reset that was postponed, for instance by LoadViewState; without one pending, the
// message has no effect.
LRESULT CTimeStatView::OnDataUpdated(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (graph_.resetPending) {
        OnResetGraph();
    }
    return 0;
}

void CTimeStatView::RebuildAfterChange()
{
    ApplySetLabels();
    ApplyLineColors();
    graph_.FreeChartData();
    graph_.ResetChartData();
    // The colours have to follow ResetChartData, as in OnInitialUpdate and LoadViewState, because
    // the data they were applied to above has been freed.
    ApplyLineColors();
    // The points are gone with the old data, so there is nothing left to ask about.
    graph_.ResetWithoutQuestion();
}

// Only setCount is recalculated. The user's axisChoice stays as it was, so a document that leaves
// the perpendicular mode and later returns to it gets both curves back.
LRESULT CTimeStatView::OnScanModeChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CTavDoc* document = GetDocument();
    const bool both = document != nullptr && document->GetScanMode() == kPerpendicularScanMode &&
                      m_settings.axisChoice == kAxisBoth;
    m_settings.setCount = both ? 2 : 1;
    RebuildAfterChange();
    return 0;
}

LRESULT CTimeStatView::OnUnitsChanged(WPARAM wParam, LPARAM /*lParam*/)
{
    CTavDoc* document = GetDocument();
    if ((wParam & kUnitsChangedAmplitude) == 0 || m_settings.paramType != kAmplitude || document == nullptr) {
        return 0;
    }
    const CString unit = AmplitudeUnitText(*document, true);
    for (int set = 0; set < 2; ++set) {
        const CString name = m_settings.Name(set);
        const std::size_t bracket = name.find('(');
        // Whatever starts at the first bracket is replaced: "Level(a)" with the unit text "(b)"
        // becomes "Level(b)". A name without a bracket is replaced by the unit alone. Both names
        // are updated even if one curve is shown.
        m_settings.SetName(set, (bracket == CString::npos ? CString() : name.substr(0, bracket)) + unit);
    }
    RebuildAfterChange();
    return 0;
}

LRESULT CTimeStatView::OnParametersChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnResetGraph();
    return 0;
}

// Palettes do not exist on this platform; the request only names the active view.
LRESULT CTimeStatView::OnPaletteRequest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CTimeStatView::OnPauseChart(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    graph_.chartPaused = true;
    return 0;
}

LRESULT CTimeStatView::OnResumeChart(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    graph_.chartPaused = false;
    return 0;
}

// Returns TRUE without asking when there are no points and no pending reset, otherwise TRUE only
// if the user answers Yes. The document is suspended while the question is open, and the single
// exit makes sure each Suspend is matched by a Resume.
BOOL CTimeStatView::ConfirmErase()
{
    CFrameWnd* frame = GetParentFrame();
    const CString caption = frame != nullptr ? frame->GetWindowText().substr(0, kMaxCaption) : CString();
    CTavDoc* document = GetDocument();
    if (document != nullptr) {
        document->Suspend();
    }
    BOOL answer = TRUE;
    if (m_settings.count != 0 || graph_.resetPending) {
        // A message box keeps dispatching messages, so another command can arrive here while the
        // question is still open. That second call is refused instead of stacking another box.
        if (confirmationOpen_) {
            answer = FALSE;
        } else {
            confirmationOpen_ = TRUE;
            answer = ShowMessageText(IDS_ERASE_GRAPH_QUESTION, caption.c_str(), MB_YESNO | MB_ICONSTOP) == IDYES;
            confirmationOpen_ = FALSE;
        }
    }
    if (document != nullptr) {
        document->Resume();
    }
    return answer;
}

// Only raises the proposed minimum. With a title bar of 30 pixels the height becomes at least 180,
// which leaves 150 below the caption.
void CTimeStatView::AdjustMinSize(POINT* size)
{
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    size->x = std::max<LONG>(size->x, kMinViewSize);
    size->y = std::max<LONG>(size->y, caption + kMinViewSize);
}

// Reads in the order SaveViewState writes, and a change to one must be made in the other. After
// the records are in, it rebuilds the chart from them with repainting held back.
BOOL CTimeStatView::LoadViewState(CRecordArchive* ar)
{
    if (!CTavView::LoadViewState(ar)) {
        return FALSE;
    }
    CTavDoc* document = GetDocument();
    if (document != nullptr) {
        // Must come before Read, which overwrites the clip level that the registration was made
        // with.
        document->UnregisterClipLevel(m_settings.clipLevel, this);
    }
    if (!m_settings.Read(ar)) {
        return FALSE;
    }
    if (document != nullptr) {
        document->RegisterClipLevel(m_settings.clipLevel, this);
    }
    graph_.calcLinesStale = m_settings.showCalculations != 0;
    // The loaded points come from an earlier run, so they are shown until ApplyTiming starts a
    // collection or OnDataUpdated arrives. Until then ConfirmErase treats the graph as having
    // something to lose.
    graph_.resetPending = true;
    ApplyFonts();
    ApplySetLabels();
    graph_.FreeChartData();
    if (m_settings.capacity > 0) {
        graph_.ResetChartData();
        ApplyLineColors();
        // Sized for one set and reused, because the archive holds all points of the first set
        // before those of the second.
        std::vector<double> values(m_settings.count);
        for (int set = 0; set < m_settings.setCount && m_settings.count > 0; ++set) {
            if (!ReadPointRecords(ar, values.data(), values.size())) {
                return FALSE;
            }
            for (std::size_t point = 0; point < values.size(); ++point) {
                graph_.Data()->SetY(set, static_cast<int>(point), values[point]);
            }
            graph_.RecomputeStatistics(set);
        }
    }
    if (ar->kind == kNoPointsKind) {
        return TRUE;
    }
    graph_.SetRepaint(false);
    graph_.Data()->SetPointsInUse(m_settings.count);
    if (m_settings.statLines != 0 && m_settings.count > 0) {
        graph_.UpdateStatLines();
    }
    // The chart receives the data after the points and statistic lines have been filled in.
    if (graph_.Chart()) {
        graph_.Chart()->SetData(graph_.Data());
    }
    graph_.UpdateXAxis();
    if (m_settings.showCalculations != 0) {
        graph_.BuildCalcTable();
    }
    RestorePlacement();
    graph_.SetRepaint(true);
    RefreshView();
    return TRUE;
}

// For the kind without points the count is set to 0 for the duration of the write, so the stored
// settings agree with the absence of point records.
BOOL CTimeStatView::SaveViewState(CRecordArchive* ar)
{
    const std::uint16_t count = m_settings.count;
    if (ar->kind == kNoPointsKind) {
        m_settings.count = 0;
    }
    // The settings are not written if the base state fails, and the loop stops at the first set
    // that fails.
    BOOL saved = CTavView::SaveViewState(ar) && m_settings.Write(ar);
    std::vector<double> values(m_settings.count);
    for (int set = 0; saved && set < m_settings.setCount && m_settings.count > 0; ++set) {
        for (std::size_t point = 0; point < values.size(); ++point) {
            values[point] = graph_.Data()->Y(set, static_cast<int>(point));
        }
        saved = WritePointRecords(ar, values.data(), values.size());
    }
    // Restored on failure too, since the graph on screen still has its points.
    m_settings.count = count;
    return saved;
}

// Builds the whole text in memory and appends it in one call: heading, set names, then a line per
// point with a column per set. Two sets holding 1.5 and 2.5 give "1.5,2.5", with values cut to six
// significant digits. A path without an export extension returns FALSE before anything is written.
BOOL CTimeStatView::WriteViewText(LPCTSTR path)
{
    if (!HasExportExtension(path)) {
        return FALSE;
    }
    std::string text = Windows1252FromUtf8(LoadString(IDS_TIME_STAT_EXPORT_HEADING));
    for (int set = 0; set < m_settings.setCount; ++set) {
        text += (set > 0 ? "," : "") + Windows1252FromUtf8(m_settings.Name(set));
    }
    text += "\r\n";
    for (int point = 0; point < m_settings.count; ++point) {
        for (int set = 0; set < m_settings.setCount; ++set) {
            text += (set > 0 ? "," : "") + Gcvt(graph_.Data()->Y(set, point), 6);
        }
        text += "\r\n";
    }
    return AppendToExportFile(path, text);
}

void CTimeStatView::OnSize(UINT type, int cx, int cy)
{
    // Size messages can arrive before Create has made the chart window, and then only the base
    // class handles them.
    if (m_chart.GetSafeHwnd() != nullptr && graph_.Chart()) {
        graph_.SetRepaint(false);
        graph_.Chart()->SetInt(XrtProperty::GraphX, 4);
        graph_.Chart()->SetInt(XrtProperty::GraphY, 4);
        // Leaves 4 pixels on each side: a client width of 400 gives a graph of 392 starting at 4.
        graph_.Chart()->SetInt(XrtProperty::GraphWidth, cx - 8);
        ApplyFonts();
        m_chart.MoveWindow(0, 0, cx, cy, FALSE);
        graph_.SetRepaint(true);
    }
    CTavView::OnSize(type, cx, cy);
}

// Sets the state of the items by hand from the settings before showing the popup. The popup
// belongs to the local menu object, which therefore has to outlive the tracking call.
void CTimeStatView::OnRButtonUp(UINT /*flags*/, POINT point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_TIME_STATISTICS)) {
        return;
    }
    CMenu* options = menu.GetSubMenu(kOptionsPopup);
    if (options == nullptr) {
        return;
    }
    CTavDoc* document = GetDocument();
    const auto flag = [](bool on, UINT yes) { return MF_BYCOMMAND | (on ? yes : 0); };
    // Collection can be switched here only while the document itself is collecting; otherwise the
    // item is greyed.
    if (document == nullptr || !document->IsCollecting()) {
        options->EnableMenuItem(ID_DATA_COLLECTION, MF_BYCOMMAND | MF_GRAYED);
    } else {
        options->CheckMenuItem(ID_DATA_COLLECTION, flag(m_placement.collecting != 0, MF_CHECKED));
    }
    options->CheckMenuItem(ID_GRID_ON, flag(m_settings.gridOn != 0, MF_CHECKED));
    const std::pair<UINT, bool> statistics[] = {{ID_MEAN, (m_settings.statLines & kStatMean) != 0},
                                                {ID_MIN_MAX, (m_settings.statLines & kStatMinimum) != 0},
                                                {ID_STD_DEV, (m_settings.statLines & kStatDeviation) != 0},
                                                {ID_SHOW_CALCULATIONS, m_settings.showCalculations != 0}};
    for (const auto& [id, checked] : statistics) {
        if (!HasStatistics()) {
            options->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
        } else {
            options->CheckMenuItem(id, flag(checked, MF_CHECKED));
        }
    }
    // The mouse position is relative to this view, but the popup is placed in screen coordinates.
    const QPoint screen = Widget()->mapToGlobal(QPoint(point.x, point.y));
    options->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
}
