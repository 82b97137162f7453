/*
 * Draws plots into off-screen panel bitmaps and merely copies those to the window on paint.
 * SplitPanels derives the panel rectangles from the client area, CreatePanelBitmaps gives each
 * non-empty one a memory context and a bitmap of that size, and RenderPanels has the derived view
 * fill them through RenderInto. A bitmap keeps the size it was made with, so a new split needs new
 * bitmaps and a new render before OnDraw can show it.
 */
#include "views/common/PlotView.h"

#include "mfc/CMenu.h"
#include "views/common/ColorsDlg.h"
#include "win32/MessageBoxStyles.h"

#include <QPoint>
#include <QWidget>
#include <cstring>

namespace {

constexpr UINT IDS_SMALL_FONT_MISSING = 10312;
constexpr UINT IDS_SYSTEM_ERROR = 10313;
constexpr int kOptionsPopup = 3;

BOOL CreateBoldFont(CFont& font, const char* face, LONG height)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_BOLD;
    // Copying one character less than the field holds leaves the zero from the initialisation as
    // terminator, even for a face name that is too long.
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return font.CreateFontIndirect(&logFont);
}

} // namespace

const MessageMap& CPlotView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CPlotView, CTavView>().Build();
    return map;
}

CPlotView::CPlotView(WORD viewKind, int panelCount) : CTavView(viewKind), m_panelCount(panelCount) {}

CPlotView::~CPlotView()
{
    // Left to the members alone, a panel's bitmap would be destroyed before its context, while
    // still selected there; the explicit release deselects it first.
    ReleasePanelBitmaps();
}

BOOL CPlotView::CreateFonts()
{
    m_labelFont.DeleteObject();
    m_captionFont.DeleteObject();
    // Both fonts are tried before either result is tested, so one failure does not keep the other
    // from being made, and a double failure shows one message.
    const BOOL label = CreateBoldFont(m_labelFont, "Small Fonts", kLabelFontHeight);
    const BOOL caption = CreateBoldFont(m_captionFont, "Arial", kCaptionFontHeight);
    if (!label || !caption) {
        ShowMessage(IDS_SMALL_FONT_MISSING, IDS_SYSTEM_ERROR, MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CPlotView::GetLabelMetrics(TEXTMETRIC* metrics) const
{
    if (m_labelFont.GetSafeHandle() == nullptr) {
        return FALSE;
    }
    // Metrics belong to the font selected in a context, so a temporary memory context is enough
    // and no window has to be painted.
    MemoryDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) {
        return FALSE;
    }
    dc.SelectObject(&m_labelFont);
    return dc.GetTextMetrics(metrics);
}

void CPlotView::CreatePens(const PlotColors& colors, int textPenWidth)
{
    // The old objects go first, so this can be called again whenever the colours change.
    m_textPen.DeleteObject();
    m_gridPen.DeleteObject();
    m_dataPen.DeleteObject();
    m_backgroundBrush.DeleteObject();
    m_textPen.CreatePen(PS_SOLID, textPenWidth, colors.text);
    m_gridPen.CreatePen(PS_SOLID, 0, colors.grid);
    m_dataPen.CreatePen(PS_SOLID, 0, colors.data);
    m_backgroundBrush.CreateSolidBrush(colors.background);
}

void CPlotView::SplitPanels(BOOL perpendicular)
{
    GetClientRect(&m_client);
    RECT area = m_client;
    area.top += kStripWidth;
    // Taken before the halving, after which Height(area) measures one half only. A client 211 high
    // leaves 201 rows below the strip: 100 for each panel, plus this one row added to both.
    const LONG remainder = Height(area) % 2;
    if (perpendicular) {
        area.bottom = area.top + Height(area) / 2;
    }
    area.left += kStripWidth;
    m_panels[0].rect = area;
    RECT second = area;
    if (perpendicular) {
        second.top += Height(area);
        second.bottom += Height(area);
        m_panels[0].rect.bottom += remainder;
        second.bottom += remainder;
    }
    // Without the split a second panel gets the same rectangle as the first.
    if (m_panelCount > 1) {
        m_panels[1].rect = second;
    }
}

void CPlotView::CreatePanelBitmap(int panel)
{
    ReleasePanelBitmap(panel);
    Panel& target = m_panels[panel];
    // An empty panel stays without a context, which the render and paint code take as nothing to
    // draw.
    if (Width(target.rect) < 1 || Height(target.rect) < 1) {
        return;
    }
    auto dc = std::make_unique<MemoryDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!dc->CreateCompatibleDC(nullptr) ||
        !bitmap->CreateCompatibleBitmap(dc.get(), Width(target.rect), Height(target.rect))) {
        return;
    }
    // The bitmap the context came with is kept, to be put back on release. The panel is filled in
    // only after every creation has succeeded, so it holds both a context and a bitmap or neither.
    target.replaced = dc->SelectObject(bitmap.get());
    target.dc = std::move(dc);
    target.bitmap = std::move(bitmap);
}

void CPlotView::CreatePanelBitmaps()
{
    for (int panel = 0; panel < m_panelCount; ++panel) {
        CreatePanelBitmap(panel);
    }
}

void CPlotView::ReleasePanelBitmap(int panel)
{
    Panel& target = m_panels[panel];
    if (target.dc == nullptr) {
        return;
    }
    // A bitmap must not be deleted while a context has it selected, so the original goes back in
    // before either is destroyed.
    target.dc->SelectObject(target.replaced);
    target.dc->DeleteDC();
    target.dc.reset();
    target.bitmap.reset();
    target.replaced = nullptr;
}

void CPlotView::ReleasePanelBitmaps()
{
    for (int panel = 0; panel < m_panelCount; ++panel) {
        ReleasePanelBitmap(panel);
    }
}

void CPlotView::RenderPanel(int panel)
{
    Panel& target = m_panels[panel];
    if (target.dc == nullptr || Width(target.rect) < 1 || Height(target.rect) < 1) {
        return;
    }
    target.dc->PatBlt(0, 0, Width(target.rect), Height(target.rect), WHITENESS);
    RenderInto(target.dc.get(), panel);
}

void CPlotView::RenderPanels()
{
    for (int panel = 0; panel < m_panelCount; ++panel) {
        RenderPanel(panel);
    }
}

const QImage* CPlotView::PanelImage(int panel) const
{
    const Panel& source = m_panels[panel];
    return source.dc != nullptr ? source.dc->SourceImage() : nullptr;
}

void CPlotView::OnDraw(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    const RECT left{0, 0, kStripWidth, client.bottom};
    const RECT top{0, 0, client.right, kStripWidth};
    dc->FillRect(&left, &m_backgroundBrush);
    dc->FillRect(&top, &m_backgroundBrush);
    // Panels stack by their heights; one without a bitmap takes no room, and the next moves up
    // into its place.
    int y = kStripWidth;
    for (int panel = 0; panel < m_panelCount; ++panel) {
        const Panel& source = m_panels[panel];
        if (source.dc == nullptr || source.bitmap == nullptr) {
            continue;
        }
        dc->BitBlt(kStripWidth, y, Width(source.rect), Height(source.rect), source.dc.get(), 0, 0, SRCCOPY);
        y += Height(source.rect);
    }
}

void CPlotView::OnInitialUpdate()
{
    if (QWidget* widget = Widget()) {
        widget->setAutoFillBackground(false);
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    CTavView::OnInitialUpdate();
}

BOOL CPlotView::RunColorsDialog(PlotColors& colors)
{
    CColorsDlg dialog(this);
    // The dialog edits its own copy, so colours picked before a Cancel never reach the caller.
    dialog.m_colors = colors;
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    colors = dialog.m_colors;
    return TRUE;
}

void CPlotView::TrackOptionsMenu(UINT menuId, POINT point, const std::function<void(CMenu&)>& prepare)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId)) {
        return;
    }
    if (CMenu* options = menu.GetSubMenu(kOptionsPopup)) {
        prepare(*options);
        // The popup is placed in screen coordinates, while the point is relative to the view.
        const QPoint screen = Widget() != nullptr ? Widget()->mapToGlobal(QPoint(point.x, point.y)) : QPoint(point.x, point.y);
        options->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
    }
    menu.DestroyMenu();
}
