#pragma once

#include "mfc/CBitmap.h"
#include "mfc/CBrush.h"
#include "mfc/CFont.h"
#include "mfc/CPen.h"
#include "mfc/MemoryDC.h"
#include "views/common/PlotColors.h"
#include "views/common/TavView.h"

#include <functional>
#include <memory>

class CMenu;

// The base of the views that draw a plot off screen: the label and caption fonts, the text,
// grid and data pens and the background brush, up to two panels (each a rectangle of the client
// area with its own memory context and bitmap), the window composition (background strips
// left and top, then the panel bitmaps one below the other), the Colors dialog and the Options
// context menu. A derived view lays its panels out and draws one panel into its context; the
// base never renders on paint.
class CPlotView : public CTavView {
public:
    DECLARE_MESSAGE_MAP()

    // Width of the background strips left of and above the panels.
    static constexpr int kStripWidth = 10;
    static constexpr int kMaxPanels = 2;

    // The label font (axes) and caption font (titles) of every plot view.
    static constexpr LONG kLabelFontHeight = 10;
    static constexpr LONG kCaptionFontHeight = 15;

    // Paints the strips and copies the panel bitmaps.
    void OnDraw(CDC* dc) override;

    // What the panel's bitmap holds now (tests and window pictures), or null.
    const QImage* PanelImage(int panel) const;
    const RECT& PanelRect(int panel) const { return m_panels[panel].rect; }

protected:
    CPlotView(WORD viewKind, int panelCount);

    static LONG Width(const RECT& rect) { return rect.right - rect.left; }
    static LONG Height(const RECT& rect) { return rect.bottom - rect.top; }
    ~CPlotView() override;

    // Lays the panels out for the current client size (nothing when the label font is missing).
    virtual void LayoutPlot() = 0;
    // Draws one panel into the panel's context; the bitmap has been whitened.
    virtual void RenderInto(CDC* dc, int panel) = 0;

    // Deletes and re-creates both fonts; a font that cannot be made shows a message box.
    BOOL CreateFonts();
    // The label font's metrics; FALSE without the font.
    BOOL GetLabelMetrics(TEXTMETRIC* metrics) const;
    // Pens of width 0 (the text pen of textPenWidth) and the brush, from the colours.
    void CreatePens(const PlotColors& colors, int textPenWidth = 0);

    // The client area less the strips, as one panel or (perpendicular) two stacked panels of
    // equal height; an odd remaining height gives each panel one more row at its bottom.
    void SplitPanels(BOOL perpendicular);

    void CreatePanelBitmap(int panel);
    void CreatePanelBitmaps();
    void ReleasePanelBitmap(int panel);
    void ReleasePanelBitmaps();
    void RenderPanel(int panel);
    void RenderPanels();

    // Shows the Colors dialog on the colours; TRUE (colours replaced) on OK.
    BOOL RunColorsDialog(PlotColors& colors);
    // Shows the fourth popup of a menu resource at a client point, with the view as owner;
    // prepare sets its items' states first.
    void TrackOptionsMenu(UINT menuId, POINT point, const std::function<void(CMenu&)>& prepare);

    // The view paints every pixel itself, so nothing is erased first.
    void OnInitialUpdate() override;

    CFont m_labelFont;
    CFont m_captionFont;
    CPen m_textPen;
    CPen m_gridPen;
    CPen m_dataPen;
    CBrush m_backgroundBrush;
    // The client rectangle at the last layout.
    RECT m_client{};

    struct Panel {
        RECT rect{};
        std::unique_ptr<MemoryDC> dc;
        std::unique_ptr<CBitmap> bitmap;
        CBitmap* replaced = nullptr;
    };
    Panel m_panels[kMaxPanels];
    const int m_panelCount;
};
