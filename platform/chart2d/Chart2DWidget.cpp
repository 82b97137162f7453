/*
 * Shows a shared chart in a Qt widget, repainting when the chart reports a change.
 */
#include "chart2d/Chart2DWidget.h"

#include "chart2d/ChartPainter.h"

#include <QPainter>
#include <QPointer>
#include <utility>

Chart2DWidget::Chart2DWidget(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background, so both branches of paintEvent must fill the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart2DWidget::Attach(std::shared_ptr<const XrtChart> chart)
{
    chart_ = std::move(chart);
    update();
}

void Chart2DWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (chart_) {
        ChartPainter(*chart_).Paint(painter, size());
    } else {
        painter.fillRect(rect(), palette().window());
    }
}

void XrtAttachWindow(const std::shared_ptr<XrtChart>& chart, Chart2DWidget& window)
{
    window.Attach(chart);
    if (!chart) {
        return;
    }
    // The QPointer becomes null when the widget is destroyed, so a listener that outlives it does
    // nothing.
    chart->SetChangeListener([target = QPointer<Chart2DWidget>(&window)] {
        if (target) {
            target->update();
        }
    });
}
