#pragma once

#include "views/timestats/Chart2D.h"
#include "views/common/TavView.h"
#include "views/timestats/TimeStatGraph.h"
#include "views/timestats/TimeStatSettings.h"

// The Time Statistics view: one measured quantity of the profile against time or sample number,
// for the current axis or both axes, with optional statistic lines and a calculations table.
// The chart window draws it; the graph keeps its data.
class CTimeStatView : public CTavView, private TimeStatGraphHost {
public:
    DECLARE_MESSAGE_MAP()

    CTimeStatView();
    ~CTimeStatView() override;

    BOOL Create(CFrameWnd* frame, CDocument* document) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL ConfirmErase() override;
    void AdjustMinSize(POINT* size) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    BOOL WriteViewText(LPCTSTR path) override;
    void ApplyTiming() override;

    void ApplySetLabels() override;
    void ApplyLineColors();
    void ApplyFonts();
    void ApplyGrid();

    void OnResetGraph();
    void OnGridOn();
    void OnMean();
    void OnMinMax();
    void OnStdDev();
    void OnShowCalculations();
    void OnTiming();
    void OnAxes();
    void OnParameters();
    void OnFont();

    LRESULT OnNewData(WPARAM wParam, LPARAM lParam);
    LRESULT OnDataUpdated(WPARAM wParam, LPARAM lParam);
    LRESULT OnScanModeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnUnitsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnParametersChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnPauseChart(WPARAM wParam, LPARAM lParam);
    LRESULT OnResumeChart(WPARAM wParam, LPARAM lParam);

    const TimeStatGraph& Graph() const { return graph_; }

    CTimeStatSettings m_settings;
    CChart2D m_chart;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonUp(UINT flags, POINT point) override;

private:
    std::optional<double> SampleOf(WORD axis) override;
    void StopCollecting() override;
    bool IsFrameMinimised() const override;
    void RefreshView() override { CTavView::RefreshView(); }

    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);
    void OnUpdateGridOn(CCmdUI* cmdUI);
    void OnUpdateMean(CCmdUI* cmdUI);
    void OnUpdateMinMax(CCmdUI* cmdUI);
    void OnUpdateStdDev(CCmdUI* cmdUI);
    void OnUpdateShowCalculations(CCmdUI* cmdUI);
    void ToggleStatLines(std::uint32_t bits);
    bool HasStatistics() const;
    // After a change that rebuilt the data: labels, colours, an empty data object, a reset.
    void RebuildAfterChange();
    CString FrameTitle() const;

    TimeStatGraph graph_{m_settings, *this};
    BOOL confirmationOpen_ = FALSE;
};
