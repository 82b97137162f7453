/*
 * Hosts the power chart in a view: it sizes and renders the chart into the panel bitmap, reacts to
 * commands and document changes, and saves, restores and exports its state. Changes to the
 * settings end in RefreshView, which renders again through RenderInto and DrawChart. Each drawing
 * also stores the results that ExportText prints later. Where size or fonts may have changed, the
 * order is fonts, layout, bitmaps, rendering.
 */
#include "views/power/PowerView.h"

#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMenu.h"
#include "mfc/StringTable.h"
#include "resources/CommandIds.h"
#include "views/power/NumericalAperture.h"
#include "views/power/PowerParamsDlg.h"
#include "views/common/ViewFrame.h"
#include "views/common/ViewKind.h"
#include "views/common/ViewTextExport.h"
#include "win32/CLocaleFormat.h"
#include "win32/Windows1252.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace {

constexpr UINT IDS_POWER_EXPORT_HEADING = 11219;
constexpr const char* kPowerTitle = "Power - Quorvane Inc.";

PlotColors ColorsOf(const CPowerSettings& settings)
{
    return PlotColors{settings.backgroundColor, settings.textColor, settings.gridColor, settings.dataColor};
}

// The document changes that call for a full rebuild. The same four codes are handled as window
// messages in the message map, so a code added here belongs there too.
bool IsPowerDataCode(WORD code)
{
    return code == UM_SCAN_MODE_CHANGED || code == UM_UNITS_CHANGED || code == UM_PARAMETERS_CHANGED ||
           code == UM_3D_DATA_CHANGED;
}

} // namespace

const MessageMap& CPowerView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CPowerView, CPlotView>()
                                      .OnCommand(ID_OPTICAL_AXIS, &CPowerView::OnOpticalAxis)
                                      .OnUpdateCommandUI(ID_OPTICAL_AXIS, &CPowerView::OnUpdateOpticalAxis)
                                      .OnCommand(ID_CENTROID, &CPowerView::OnCentroid)
                                      .OnUpdateCommandUI(ID_CENTROID, &CPowerView::OnUpdateCentroid)
                                      .OnCommand(ID_PARAMETERS, &CPowerView::OnParameters)
                                      .OnCommand(ID_COLORS, &CPowerView::OnColors)
                                      .OnMessage(UM_SCAN_MODE_CHANGED, &CPowerView::OnPowerDataMessage)
                                      .OnMessage(UM_UNITS_CHANGED, &CPowerView::OnPowerDataMessage)
                                      .OnMessage(UM_PARAMETERS_CHANGED, &CPowerView::OnPowerDataMessage)
                                      .OnMessage(UM_3D_DATA_CHANGED, &CPowerView::OnPowerDataMessage)
                                      .Build();
    return map;
}

// The settings' default colours give the view its pens from the start, before any state is loaded
// or colour chosen.
CPowerView::CPowerView() : CPlotView(VIEW_POWER, 1)
{
    CreatePensFromSettings();
}

void CPowerView::CreatePensFromSettings()
{
    CreatePens(ColorsOf(m_settings));
}

void CPowerView::SetFrameTitle()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(kPowerTitle);
    }
}

// LayoutPlot measures the label font, so the fonts are made before it, and the bitmaps are made
// and filled only once the panels are laid out. The toolbar is added only when the parent is a
// CViewFrame.
void CPowerView::OnInitialUpdate()
{
    if (auto* frame = dynamic_cast<CViewFrame*>(GetParentFrame())) {
        frame->CreateLocalToolbar(IDR_POWER);
    }
    CreateFonts();
    SetFrameTitle();
    LayoutPlot();
    CreatePanelBitmaps();
    RenderPanels();
    CPlotView::OnInitialUpdate();
}

// Only ever widens the base class's size, to the width at which the plot is as wide as its table.
// Without font metrics the base size stands.
void CPowerView::AdjustOpeningSize(POINT* size)
{
    CTavView::AdjustOpeningSize(size);
    TEXTMETRIC metrics{};
    if (!GetLabelMetrics(&metrics)) {
        return;
    }
    // The chart starts past the view's left strip; the frame's borders are on both sides. The
    // opening size counts both edges, one more than the frame's width.
    const int border = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    size->x = std::max<LONG>(size->x, PowerChartMinimumWidth(metrics) + kStripWidth + 2 * border + 1);
}

// Only the panel's width and height go into the layout, because the chart is drawn from (0, 0) in
// its own bitmap. Without font metrics the previous layout stays.
void CPowerView::LayoutPlot()
{
    TEXTMETRIC metrics{};
    if (!GetLabelMetrics(&metrics)) {
        return;
    }
    SplitPanels(FALSE);
    const RECT& chart = m_panels[0].rect;
    m_layout = LayoutPowerChart(chart.right - chart.left, chart.bottom - chart.top, metrics);
}

// DrawChart also writes to m_settings and m_results. Without a document neither changes and
// nothing is drawn.
void CPowerView::RenderInto(CDC* dc, int /*panel*/)
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    DrawChart(*dc, *document, m_settings, m_layout,
              {&m_labelFont, &m_captionFont, &m_gridPen, &m_dataPen, &m_backgroundBrush}, m_results);
}

// The bitmap is rendered before the base class refreshes, so that the refresh finds the new
// picture.
void CPowerView::RefreshView()
{
    RenderPanels();
    CPlotView::RefreshView();
}

void CPowerView::OnSize(UINT type, int cx, int cy)
{
    // A window without area, as when minimised, keeps its present layout and bitmaps.
    if (cx == 0 || cy == 0) {
        return;
    }
    CTavView::OnSize(type, cx, cy);
    CreateFonts();
    LayoutPlot();
    CreatePanelBitmaps();
    RenderPanels();
}

void CPowerView::OnPowerDataChanged()
{
    CreateFonts();
    LayoutPlot();
    CreatePanelBitmaps();
    RefreshView();
}

LRESULT CPowerView::OnPowerDataMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnPowerDataChanged();
    return 0;
}

// The change code is the low word of the hint: 0x00050012 carries code 0x0012, and the upper word
// is ignored. The base class gets the update whatever the code is.
void CPowerView::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    const auto packed = static_cast<std::uintptr_t>(static_cast<DWORD>(hint));
    if (IsPowerDataCode(LOWORD(packed))) {
        OnPowerDataChanged();
    }
    CPlotView::OnUpdate(sender, hint, pHint);
}

// The layout does not depend on the axis, so rendering again is enough; it also recomputes the
// powers and angles for the newly chosen curve.
void CPowerView::OnOpticalAxis()
{
    m_settings.opticalAxis = 1;
    RefreshView();
}

void CPowerView::OnCentroid()
{
    m_settings.opticalAxis = 0;
    RefreshView();
}

void CPowerView::OnUpdateOpticalAxis(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.opticalAxis != 0 ? 1 : 0);
}

void CPowerView::OnUpdateCentroid(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.opticalAxis == 0 ? 1 : 0);
}

// The settings keep cone angles in degrees at all times; NA exists only inside the dialog and in
// what is shown. A cone of 30 degrees goes in as 0.5 when NA is on and comes back as 30, give or
// take float rounding.
void CPowerView::OnParameters()
{
    CPowerParamsDlg dialog(this);
    dialog.coneMask = m_settings.coneMask;
    dialog.fractionMask = m_settings.fractionMask;
    dialog.angleAsNa = m_settings.angleAsNa != 0 ? TRUE : FALSE;
    for (int k = 0; k < CPowerParamsDlg::kRows; ++k) {
        dialog.powerFraction[k] = m_settings.powerFraction[k];
        dialog.coneAngle[k] = dialog.angleAsNa ? ConeAngleToNa(m_settings.coneAngle[k]) : m_settings.coneAngle[k];
    }
    if (dialog.DoModal() == IDOK) {
        m_settings.angleAsNa = dialog.angleAsNa ? 1 : 0;
        m_settings.coneMask = dialog.coneMask;
        m_settings.fractionMask = dialog.fractionMask;
        for (int k = 0; k < CPowerParamsDlg::kRows; ++k) {
            // The dialog's own flag tells the unit here, not the one it was opened with, since the
            // user may have switched the box in between.
            m_settings.coneAngle[k] = dialog.angleAsNa ? NaToConeAngle(dialog.coneAngle[k]) : dialog.coneAngle[k];
            m_settings.powerFraction[k] = dialog.powerFraction[k];
        }
    }
    // Also runs after Cancel, when the settings are unchanged.
    RefreshView();
}

void CPowerView::OnColors()
{
    PlotColors colors = ColorsOf(m_settings);
    if (RunColorsDialog(colors)) {
        m_settings.backgroundColor = colors.background;
        m_settings.textColor = colors.text;
        m_settings.gridColor = colors.grid;
        m_settings.dataColor = colors.data;
        // The pens hold the old colours until they are made anew, so this has to precede the
        // refresh.
        CreatePensFromSettings();
    }
    RefreshView();
}

// The menu's two check marks are opposites, taken from the same setting as the command updates
// above.
void CPowerView::OnRButtonUp(UINT /*flags*/, POINT point)
{
    const bool aboutAxis = m_settings.opticalAxis != 0;
    TrackOptionsMenu(IDR_POWER, point, [aboutAxis](CMenu& options) {
        options.CheckMenuItem(ID_OPTICAL_AXIS, MF_BYCOMMAND | (aboutAxis ? MF_CHECKED : MF_UNCHECKED));
        options.CheckMenuItem(ID_CENTROID, MF_BYCOMMAND | (aboutAxis ? MF_UNCHECKED : MF_CHECKED));
    });
}

// The settings record follows the base class's state, and LoadViewState has to read them in this
// order. A count other than the full 96 bytes is a failure.
BOOL CPowerView::SaveViewState(CRecordArchive* ar)
{
    if (!CPlotView::SaveViewState(ar)) {
        return FALSE;
    }
    return m_settings.Write(ar) == CPowerSettings::kSize ? TRUE : FALSE;
}

BOOL CPowerView::LoadViewState(CRecordArchive* ar)
{
    if (!CPlotView::LoadViewState(ar)) {
        return FALSE;
    }
    RestorePlacement();
    if (!m_settings.Read(ar)) {
        return FALSE;
    }
    // The record's copies of reference power, unit and total power date from when it was saved, so
    // the open document's present values replace them.
    if (CTavDoc* document = GetDocument()) {
        m_settings.referencePower = document->GetReferencePower();
        m_settings.totalPower = document->GetTotalPower();
        m_settings.SetReferenceUnit(document->GetReferenceUnitText());
    }
    SetFrameTitle();
    LayoutPlot();
    // The loaded colours need new pens before RefreshView draws with them.
    CreatePensFromSettings();
    CreatePanelBitmaps();
    RefreshView();
    return TRUE;
}

// Powers and fraction angles are those of the last drawing, not computed here, so the view must
// have been rendered with the present settings. Rows whose mask bit is clear are left out: a cone
// mask of 5 lists the first and third cone.
std::string CPowerView::ExportText() const
{
    const std::string unit = Utf8FromWindows1252(m_settings.referenceUnit);
    const bool asNa = m_settings.angleAsNa != 0;
    std::string text = LoadString(IDS_POWER_EXPORT_HEADING);
    AppendInCLocale(text, "\nReference power: %.6f %s", m_settings.referencePower, unit.c_str());
    AppendInCLocale(text, "\nTotal power: %.6f %s", m_results.totalPowerShown, unit.c_str());
    for (int k = 0; k < CPowerSettings::kCones; ++k) {
        if ((m_settings.coneMask & (1U << k)) == 0) {
            continue;
        }
        if (asNa) {
            AppendInCLocale(text, "\nPower in %.3f NA cone: %.6f %s", ConeAngleToNa(m_settings.coneAngle[k]),
                            m_results.conePower[k], unit.c_str());
        } else {
            AppendInCLocale(text, "\nPower in %.1f° cone: %.6f %s", m_settings.coneAngle[k], m_results.conePower[k],
                            unit.c_str());
        }
    }
    for (int k = 0; k < CPowerSettings::kFractions; ++k) {
        if ((m_settings.fractionMask & (1U << k)) == 0) {
            continue;
        }
        if (asNa) {
            // Results hold degrees, so an NA is made for the text: 30 degrees prints as 0.500 NA.
            AppendInCLocale(text, "\nCone with %.2f %% total power: %.3f NA", m_settings.powerFraction[k],
                            ConeAngleToNa(m_results.fractionAngle[k]));
        } else {
            AppendInCLocale(text, "\nCone with %.2f %% total power: %.3f°", m_settings.powerFraction[k],
                            m_results.fractionAngle[k]);
        }
    }
    // The text is put together in UTF-8, degree signs and unit included, and converted once at the
    // end; converting the parts earlier would mix two encodings.
    return Windows1252FromUtf8(text);
}

// Returns FALSE without writing when the path's extension is not one for export; otherwise the
// text is appended to the file.
BOOL CPowerView::WriteViewText(LPCTSTR path)
{
    if (!HasExportExtension(path)) {
        return FALSE;
    }
    return AppendToExportFile(path, ExportText());
}
