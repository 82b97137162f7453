#pragma once

#include "views/common/PlotView.h"
#include "views/power/PowerChart.h"
#include "views/power/PowerSettings.h"

#include <string>

class CCmdUI;

// The Power window: the cumulative power of a 3D measurement inside cones about the optical axis
// or the 3D centroid, with the power in chosen cones, the cones that hold chosen fractions of the
// power, the total and the centroid's direction. It reads the document afresh at every drawing
// and takes no part in scan collection.
class CPowerView : public CPlotView {
public:
    DECLARE_MESSAGE_MAP()

    CPowerView();

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    BOOL WriteViewText(LPCTSTR path) override;
    void RefreshView() override;

    // The export's section as Windows-1252 bytes, from the last drawing's results.
    std::string ExportText() const;

    CPowerSettings m_settings;
    PowerResults m_results;

protected:
    // Opens wide enough that the chart keeps the width of its table.
    void AdjustOpeningSize(POINT* size) override;
    void LayoutPlot() override;
    void RenderInto(CDC* dc, int panel) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonUp(UINT flags, POINT point) override;

private:
    void OnOpticalAxis();
    void OnCentroid();
    void OnUpdateOpticalAxis(CCmdUI* cmdUI);
    void OnUpdateCentroid(CCmdUI* cmdUI);
    void OnParameters();
    void OnColors();
    LRESULT OnPowerDataMessage(WPARAM wParam, LPARAM lParam);
    // Fonts, layout and bitmap anew, then a fresh drawing.
    void OnPowerDataChanged();
    void CreatePensFromSettings();
    void SetFrameTitle();

    PowerChartLayout m_layout;
};
