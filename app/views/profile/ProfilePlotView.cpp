/*
 * Runs the part of a profile plot that does not depend on its geometry: commands, posted messages
 * and document hints change the settings or the layout and then redraw. OnUpdate and the
 * posted-message handlers unpack their arguments and meet in the same methods, which redraw
 * through Relayout or RefreshView. The commands, the drawing helpers and the saved record share
 * m_settings; m_angleStart and m_angleEnd are derived from it, so UpdateAngleWindow must follow
 * each zoom change. Where layout, bitmaps and rendering are all renewed, they run in that order.
 * GridAngles, LimitAngles and DrawProfile pick what falls inside the angle window.
 */
#include "views/profile/ProfilePlotView.h"

#include "document/AngleConstants.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMenu.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "views/profile/ProfileScale.h"
#include "views/common/TimingDlg.h"
#include "views/common/ViewFrame.h"
#include "views/profile/ZoomAngleDlg.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The one wParam value that OnUnitsChanged acts on; a units hint with another value is ignored.
constexpr WPARAM kUnitsHintOfViews = 4;
// Passed to GetAngleRange, whose result LimitAngles compares with the window in degrees.
constexpr int kDegrees = 1;
// Angles far beyond a turn cannot come from the dialog; such a window is not drawn.
constexpr float kMaxWindowAngle = 3600.0F;

} // namespace

const MessageMap& CProfilePlotView::ClassMessageMap()
{
    // UM_NEW_SCAN and UM_DATA_REPLACED have no entry here and are handled as OnUpdate hints; a
    // derived map adds the new-scan message with the handler it wants.
    static const MessageMap map =
        MessageMapBuilder<CProfilePlotView, CPlotView>()
            .OnCommand(ID_NORMALIZE, &CProfilePlotView::OnNormalize)
            .OnUpdateCommandUI(ID_NORMALIZE, &CProfilePlotView::OnUpdateNormalize)
            .OnCommand(ID_TIMING, &CProfilePlotView::OnTiming)
            .OnUpdateCommandUI(ID_TIMING, &CProfilePlotView::OnUpdateTiming)
            .OnCommand(ID_COLORS, &CProfilePlotView::OnColors)
            .OnCommand(ID_ZOOM_ANGLE, &CProfilePlotView::OnZoomAngle)
            .OnCommand(ID_SCALE_LINEAR_1, &CProfilePlotView::OnScaleLinear1)
            .OnUpdateCommandUI(ID_SCALE_LINEAR_1, &CProfilePlotView::OnUpdateScaleLinear1)
            .OnCommand(ID_SCALE_LINEAR_10, &CProfilePlotView::OnScaleLinear10)
            .OnUpdateCommandUI(ID_SCALE_LINEAR_10, &CProfilePlotView::OnUpdateScaleLinear10)
            .OnCommand(ID_SCALE_LINEAR_100, &CProfilePlotView::OnScaleLinear100)
            .OnUpdateCommandUI(ID_SCALE_LINEAR_100, &CProfilePlotView::OnUpdateScaleLinear100)
            .OnCommand(ID_SCALE_LINEAR_1000, &CProfilePlotView::OnScaleLinear1000)
            .OnUpdateCommandUI(ID_SCALE_LINEAR_1000, &CProfilePlotView::OnUpdateScaleLinear1000)
            .OnCommand(ID_SCALE_LOG, &CProfilePlotView::OnScaleLog)
            .OnUpdateCommandUI(ID_SCALE_LOG, &CProfilePlotView::OnUpdateScaleLog)
            .OnMessage(UM_DATA_UPDATED, &CProfilePlotView::OnDataUpdatedMessage)
            .OnMessage(UM_SCAN_MODE_CHANGED, &CProfilePlotView::OnScanModeChangedMessage)
            .OnMessage(UM_UNITS_CHANGED, &CProfilePlotView::OnUnitsChangedMessage)
            .OnMessage(UM_PARAMETERS_CHANGED, &CProfilePlotView::OnParametersChangedMessage)
            .Build();
    return map;
}

// The base is constructed before the members of the derived view, so the settings reference may
// only be bound here; reading through it has to wait for TakeInitialSettings.
CProfilePlotView::CProfilePlotView(WORD viewKind, ProfilePlotSettings& settings, UINT resourceId, std::string title)
    : CPlotView(viewKind, kMaxPanels), m_settings(settings), m_resourceId(resourceId), m_title(std::move(title))
{
}

void CProfilePlotView::TakeInitialSettings(int textPenWidth)
{
    UpdateAngleWindow();
    CreatePens(m_settings.Colors(), textPenWidth);
}

// Centres the window on the offset: a range of 60 and an offset of 20 give -10 to 50 degrees. The
// ends are cached, so changing the zoom settings alone does not move the window.
void CProfilePlotView::UpdateAngleWindow()
{
    m_angleStart = m_settings.zoomOffset - m_settings.zoomRange * 0.5F;
    m_angleEnd = m_settings.zoomOffset + m_settings.zoomRange * 0.5F;
}

bool CProfilePlotView::AngleWindowUsable() const
{
    // The comparisons are also false for NaN, so a NaN offset, which makes both ends NaN, is
    // rejected without a test of its own.
    return std::isfinite(m_settings.zoomRange) && m_settings.zoomRange > 0.0F && std::fabs(m_angleStart) < kMaxWindowAngle &&
           std::fabs(m_angleEnd) < kMaxWindowAngle;
}

std::vector<long long> CProfilePlotView::GridAngles() const
{
    std::vector<long long> angles;
    // A step of 0 would divide by zero below, and an unusable window could give ends that do not
    // fit an integer.
    if (m_settings.zoomGrid < 1 || !AngleWindowUsable()) {
        return angles;
    }
    const auto grid = static_cast<long long>(m_settings.zoomGrid);
    // trunc rounds towards zero, so the first multiple can lie before the window. For a window of
    // 5 to 25 and a step of 10, first is 0 and last is 20; the test in the loop drops 0 and keeps
    // 10 and 20.
    const long long first = static_cast<long long>(std::trunc(m_angleStart / static_cast<double>(grid))) * grid;
    const long long last = static_cast<long long>(std::trunc(m_angleEnd / static_cast<double>(grid))) * grid;
    for (long long angle = first; angle <= last; angle += grid) {
        if (angle >= m_angleStart && angle <= m_angleEnd) {
            angles.push_back(angle);
        }
    }
    return angles;
}

std::vector<double> CProfilePlotView::LimitAngles()
{
    std::vector<double> angles;
    CTavDoc* document = GetDocument();
    if (document == nullptr || document->IsCrossSectionMode() || !AngleWindowUsable()) {
        return angles;
    }
    const double limit = document->GetAngleRange(kDegrees);
    for (const double angle : {limit, -limit}) {
        // The comparison is strict, so a limit that falls exactly on its own window edge gives no
        // line: with a window of -90 to 90, limits of 72 yield both lines and limits of 90 yield
        // none.
        const bool beyondWindowEdge = angle > 0 ? angle < m_angleEnd : angle > m_angleStart;
        if (beyondWindowEdge && angle >= m_angleStart && angle <= m_angleEnd) {
            angles.push_back(angle);
        }
    }
    return angles;
}

void CProfilePlotView::DrawProfile(CDC* dc, int axis, const ProfileScale& scale,
                                   const std::function<std::optional<POINT>(double angle, double value)>& place)
{
    CTavDoc* document = GetDocument();
    const auto index = static_cast<WORD>(axis);
    // In cross-section mode each axis has its own angle table; otherwise both axes share one. The
    // table and the profile are read with the same index j, so entry j of one belongs to entry j
    // of the other.
    const float* theta = document->IsCrossSectionMode() ? document->GetAxisThetaTable(index) : document->GetThetaTable();
    const float* profile = document->GetProfile(index);
    if (theta == nullptr || profile == nullptr) {
        return;
    }
    const WORD count = document->GetPlotPointCount(index);
    const double zero = document->GetZeroLevel();
    bool penUp = true;
    for (WORD j = 0; j < count; ++j) {
        const std::optional<double> value = PlotValue(scale, profile[j] - zero);
        if (!value) {
            // Lifting the pen leaves a gap, so the curve does not bridge points that have no
            // logarithm.
            penUp = true;
            continue;
        }
        const double angle = theta[j] * kDegreesPerRadian;
        // Table angles are in radians and the window is in degrees, hence the conversion above.
        // The negated test also skips a NaN angle. Skipping here leaves the pen down, unlike a
        // missing value.
        if (!(angle >= m_angleStart && angle <= m_angleEnd)) {
            continue;
        }
        const std::optional<POINT> point = place(angle, *value);
        if (!point) {
            continue;
        }
        if (penUp) {
            dc->MoveTo(point->x, point->y);
            penUp = false;
        }
        dc->LineTo(point->x, point->y);
    }
}

void CProfilePlotView::UpdatePointCount()
{
    if (CTavDoc* document = GetDocument()) {
        // Takes the larger count of the two axes, so one setting covers both. Without a document
        // the old count stays, but the fonts are still renewed.
        m_settings.pointCount = std::max(document->GetPlotNominalPointCount(0), document->GetPlotNominalPointCount(1));
    }
    CreateFonts();
}

void CProfilePlotView::SetTitle()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(m_title.c_str());
    }
}

void CProfilePlotView::OnInitialUpdate()
{
    if (auto* frame = dynamic_cast<CViewFrame*>(GetParentFrame())) {
        frame->CreateLocalToolbar(m_resourceId);
    }
    CTavDoc* document = GetDocument();
    // The document's maximum is a rate per second, so the setting is capped only when it is held
    // in that unit.
    if (document != nullptr && m_settings.rateUnit == kRatePerSecond && m_settings.updateRate > document->GetMaxUpdateRate()) {
        m_settings.updateRate = static_cast<std::uint16_t>(document->GetMaxUpdateRate());
    }
    CreateFonts();
    SetTitle();
    UpdatePointCount();
    LayoutPlot();
    CreatePanelBitmaps();
    RenderPanels();
    // A view opened while the document is already collecting joins in, after its panels have been
    // drawn once.
    if (document != nullptr && document->IsCollecting()) {
        ToggleCollect();
    }
    CPlotView::OnInitialUpdate();
}

// The full sequence for changes that can alter the point count or the panel sizes; OnNewScan is
// the shorter form that keeps the bitmaps.
void CProfilePlotView::Relayout()
{
    UpdatePointCount();
    LayoutPlot();
    CreatePanelBitmaps();
    RefreshView();
}

void CProfilePlotView::RefreshView()
{
    // The panels are rendered before the base class refreshes, so changed settings are in them by
    // then.
    RenderPanels();
    CPlotView::RefreshView();
}

void CProfilePlotView::ApplyTiming()
{
    ApplyTimingAt(m_settings.updateRate, m_settings.rateUnit);
}

void CProfilePlotView::OnSize(UINT type, int cx, int cy)
{
    // A window without area, as when minimised, keeps its last layout and bitmaps; the base class
    // is not told either.
    if (cx == 0 || cy == 0) {
        return;
    }
    CPlotView::OnSize(type, cx, cy);
    UpdatePointCount();
    LayoutPlot();
    CreatePanelBitmaps();
    RenderPanels();
}

void CProfilePlotView::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    // The hint carries the message code in its low word and wParam in its high word. Going through
    // DWORD drops the sign extension of a 64-bit LPARAM. A high word of 4 with UM_UNITS_CHANGED
    // thus reaches OnUnitsChanged as 4.
    const auto packed = static_cast<std::uintptr_t>(static_cast<DWORD>(hint));
    const WPARAM wParam = HIWORD(packed);
    switch (LOWORD(packed)) {
    case UM_NEW_SCAN:
        if (m_placement.collecting != 0) {
            OnNewScan();
        }
        break;
    case UM_DATA_UPDATED:
    case UM_DATA_REPLACED:
        OnDataUpdated(wParam);
        break;
    case UM_SCAN_MODE_CHANGED:
        OnScanModeChanged();
        break;
    case UM_UNITS_CHANGED:
        OnUnitsChanged(wParam);
        break;
    case UM_PARAMETERS_CHANGED:
        OnParametersChanged();
        break;
    default:
        break;
    }
    CPlotView::OnUpdate(sender, hint, pHint);
}

void CProfilePlotView::OnNewScan()
{
    UpdatePointCount();
    LayoutPlot();
    RefreshView();
}

void CProfilePlotView::OnDataUpdated(WPARAM wParam)
{
    // A zero wParam asks for no new layout, and nothing is redrawn here.
    if (wParam != 0) {
        Relayout();
    }
}

void CProfilePlotView::OnScanModeChanged()
{
    Relayout();
    OnNewScan();
}

void CProfilePlotView::OnUnitsChanged(WPARAM wParam)
{
    if (wParam != kUnitsHintOfViews) {
        return;
    }
    UpdatePointCount();
    LayoutPlot();
    CreatePanelBitmaps();
    CTavDoc* document = GetDocument();
    if (document != nullptr && document->GetUnits() == kUnitsIntensity) {
        // Normalize is offered for relative units only, so it is cleared before the redraw, which
        // would otherwise scale intensity to the peak.
        m_settings.normalize = 0;
    }
    RefreshView();
}

void CProfilePlotView::OnParametersChanged()
{
    Relayout();
}

LRESULT CProfilePlotView::OnNewScanMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnNewScan();
    return 0;
}

// Unlike OnNewScanMessage, ignores new scans while this view is not collecting, just as OnUpdate
// does for the hint.
LRESULT CProfilePlotView::OnNewScanWhileCollectingMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_placement.collecting != 0) {
        OnNewScan();
    }
    return 0;
}

LRESULT CProfilePlotView::OnDataUpdatedMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    OnDataUpdated(wParam);
    return 0;
}

LRESULT CProfilePlotView::OnScanModeChangedMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnScanModeChanged();
    return 0;
}

LRESULT CProfilePlotView::OnUnitsChangedMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    OnUnitsChanged(wParam);
    return 0;
}

LRESULT CProfilePlotView::OnParametersChangedMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnParametersChanged();
    return 0;
}

// Shared by the command state and the context menu, so both grey Normalize under the same
// condition.
BOOL CProfilePlotView::NormalizeAvailable()
{
    CTavDoc* document = GetDocument();
    return document != nullptr && document->GetUnits() == kUnitsRelative && m_settings.logScale == 0 ? TRUE : FALSE;
}

void CProfilePlotView::OnNormalize()
{
    m_settings.normalize = m_settings.normalize != 0 ? 0 : 1;
    RefreshView();
}

void CProfilePlotView::OnUpdateNormalize(CCmdUI* cmdUI)
{
    cmdUI->Enable(NormalizeAvailable());
    cmdUI->SetCheck(m_settings.normalize != 0 ? 1 : 0);
}

void CProfilePlotView::OnTiming()
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    CTimingDlg dialog(IDD_TIMING);
    dialog.m_rate = m_settings.updateRate;
    dialog.m_unit = m_settings.rateUnit;
    dialog.m_maximumRate = document->GetMaxUpdateRate();
    // Collection is suspended while the modal dialog is open. Resume comes before the result is
    // looked at, so Cancel resumes it too.
    document->Suspend();
    const INT_PTR result = dialog.DoModal();
    document->Resume();
    if (result != IDOK) {
        return;
    }
    m_settings.updateRate = static_cast<std::uint16_t>(dialog.m_rate);
    m_settings.rateUnit = static_cast<std::uint16_t>(dialog.m_unit);
    // A view that is not collecting only stores the new rate.
    if (m_placement.collecting != 0) {
        ApplyTiming();
    }
}

void CProfilePlotView::OnUpdateTiming(CCmdUI* cmdUI)
{
    CTavDoc* document = GetDocument();
    cmdUI->Enable(document != nullptr && !document->IsMfdMode() ? TRUE : FALSE);
}

void CProfilePlotView::OnColors()
{
    PlotColors colors = m_settings.Colors();
    if (RunColorsDialog(colors)) {
        m_settings.SetColors(colors);
        CreatePens(colors);
    }
    RefreshView();
}

void CProfilePlotView::OnZoomAngle()
{
    CZoomAngleDlg dialog(this);
    dialog.m_range = m_settings.zoomRange;
    dialog.m_offset = m_settings.zoomOffset;
    dialog.m_gridText = std::to_string(m_settings.zoomGrid);
    if (dialog.DoModal() == IDOK) {
        m_settings.zoomRange = dialog.m_range;
        m_settings.zoomOffset = dialog.m_offset;
        // Text that is not a number becomes 0, for which GridAngles returns no lines.
        m_settings.zoomGrid = static_cast<std::uint32_t>(std::strtoul(dialog.m_gridText.c_str(), nullptr, 10));
        UpdateAngleWindow();
    }
    RefreshView();
}

void CProfilePlotView::SetLinearScale(std::uint16_t factor)
{
    m_settings.logScale = 0;
    m_settings.linearFactor = factor;
    RefreshView();
}

void CProfilePlotView::CheckLinearScale(CCmdUI* cmdUI, std::uint16_t factor) const
{
    cmdUI->SetCheck(m_settings.logScale == 0 && m_settings.linearFactor == factor ? 1 : 0);
}

void CProfilePlotView::OnScaleLinear1()
{
    SetLinearScale(1);
}

void CProfilePlotView::OnScaleLinear10()
{
    SetLinearScale(10);
}

void CProfilePlotView::OnScaleLinear100()
{
    SetLinearScale(100);
}

void CProfilePlotView::OnScaleLinear1000()
{
    SetLinearScale(1000);
}

void CProfilePlotView::OnScaleLog()
{
    m_settings.logScale = 1;
    RefreshView();
}

void CProfilePlotView::OnUpdateScaleLinear1(CCmdUI* cmdUI)
{
    CheckLinearScale(cmdUI, 1);
}

void CProfilePlotView::OnUpdateScaleLinear10(CCmdUI* cmdUI)
{
    CheckLinearScale(cmdUI, 10);
}

void CProfilePlotView::OnUpdateScaleLinear100(CCmdUI* cmdUI)
{
    CheckLinearScale(cmdUI, 100);
}

void CProfilePlotView::OnUpdateScaleLinear1000(CCmdUI* cmdUI)
{
    CheckLinearScale(cmdUI, 1000);
}

void CProfilePlotView::OnUpdateScaleLog(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.logScale != 0 ? 1 : 0);
}

void CProfilePlotView::OnRButtonUp(UINT /*flags*/, POINT point)
{
    CTavDoc* document = GetDocument();
    // The states are read before the menu is set up, and the callback uses these copies. An item
    // is either given its check mark or greyed, depending on whether it applies.
    const BOOL collectingDocument = document != nullptr && document->IsCollecting();
    const BOOL normalizeAvailable = NormalizeAvailable();
    TrackOptionsMenu(m_resourceId, point, [&](CMenu& options) {
        if (collectingDocument) {
            options.CheckMenuItem(ID_DATA_COLLECTION, MF_BYCOMMAND | (m_placement.collecting != 0 ? MF_CHECKED : MF_UNCHECKED));
        } else {
            options.EnableMenuItem(ID_DATA_COLLECTION, MF_BYCOMMAND | MF_GRAYED);
        }
        if (normalizeAvailable) {
            options.CheckMenuItem(ID_NORMALIZE, MF_BYCOMMAND | (m_settings.normalize != 0 ? MF_CHECKED : MF_UNCHECKED));
        } else {
            options.EnableMenuItem(ID_NORMALIZE, MF_BYCOMMAND | MF_GRAYED);
        }
    });
}

// The base record is read first and the settings second, matching SaveViewState. If the settings
// cannot be read, the placement has already been restored but nothing is redrawn.
BOOL CProfilePlotView::LoadViewState(CRecordArchive* ar)
{
    if (!CPlotView::LoadViewState(ar)) {
        return FALSE;
    }
    RestorePlacement();
    if (ReadSettings(ar) == 0) {
        return FALSE;
    }
    SetTitle();
    // The window ends are not read here but derived again from the loaded zoom, before the view is
    // refreshed.
    UpdateAngleWindow();
    LayoutPlot();
    CreatePens(m_settings.Colors());
    CreatePanelBitmaps();
    RefreshView();
    return TRUE;
}

BOOL CProfilePlotView::SaveViewState(CRecordArchive* ar)
{
    if (!CPlotView::SaveViewState(ar)) {
        return FALSE;
    }
    return WriteSettings(ar) != 0 ? TRUE : FALSE;
}
