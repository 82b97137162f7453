#pragma once

#include "chart2d/AxisTicks.h"
#include "chart2d/XrtChart.h"

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

class QPainter;

// Where the parts of a chart go in a window of a given size. Empty rectangles are not drawn.
struct ChartLayout {
    QRect graph;  // the graph area: axes, annotation and plot
    QRect plot;   // the area the lines are drawn in
    QRect legend;
    QRect footer;
    AxisRange xRange{0.0, 1.0};
    AxisRange yRange{0.0, 1.0};
    AxisTicks xTicks;
    AxisTicks yTicks;
};

// Draws a chart: background, graph area with its frame, plot area, grid, one polyline per set
// through its points in use (broken at holes), the annotated axes with the X title, the legend
// of the labelled sets below the graph and the footer lines below the legend.
class ChartPainter {
public:
    explicit ChartPainter(const XrtChart& chart) : chart_(chart) {}

    ChartLayout Layout(QSize size) const;
    void Paint(QPainter& painter, QSize size) const;

private:
    std::vector<int> LegendSets() const;
    std::vector<std::string> FooterLines() const;
    int LegendHeight(int width) const;
    int FooterHeight() const;
    QFont FooterFont() const;

    void PaintGrid(QPainter& painter, const ChartLayout& layout) const;
    void PaintData(QPainter& painter, const ChartLayout& layout) const;
    void PaintAxes(QPainter& painter, const ChartLayout& layout) const;
    void PaintLegend(QPainter& painter, const QRect& area) const;
    void PaintFooter(QPainter& painter, const QRect& area) const;

    const XrtChart& chart_;
};
