#pragma once

#include "chart2d/XrtChart.h"
#include "mfc/CWnd.h"

#include <memory>

class Chart2DWidget;


// The chart window inside a view and the chart object drawn in it. The chart is made with the
// window and released with this object; the chart's data object stays alive while the chart
// shows it.
class CChart2D : public CWnd {
public:
    CChart2D() = default;
    ~CChart2D() override;

    // Makes the chart window as a child of `parent` over `rect`, then the chart, attached to it.
    BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    const std::shared_ptr<XrtChart>& ChartHandle() const { return chart_; }

private:
    std::shared_ptr<XrtChart> chart_;
};
