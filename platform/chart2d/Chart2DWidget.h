#pragma once

#include "chart2d/XrtChart.h"

#include <QWidget>
#include <memory>

// The window a chart draws itself in. It shares the chart, so either may go first.
class Chart2DWidget : public QWidget {
public:
    explicit Chart2DWidget(QWidget* parent = nullptr);

    void Attach(std::shared_ptr<const XrtChart> chart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const XrtChart> chart_;
};

// The chart draws itself in `window` from now on and has it repainted after its changes.
void XrtAttachWindow(const std::shared_ptr<XrtChart>& chart, Chart2DWidget& window);
