/*
 * Lays out and draws a chart from its current values, keeping no state of its own between paints.
 * Layout reserves footer and legend at the bottom, gives the graph the rest and derives the plot
 * area from the measured axis labels; Paint then draws the parts into those rectangles. Measuring
 * and drawing share the same fonts, legend placement and footer lines, so a change to one side
 * must be matched on the other or texts will overlap.
 */
#include "chart2d/ChartPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPad = 4;          // space around texts and between boxes
constexpr int kTickLength = 4;
constexpr int kLegendSample = 20; // length of the line drawn before a legend label
// Bounds the coordinates so that values far outside the axis range still fit an int when rounded.
constexpr double kFarOutside = 1e5; // pixel coordinates are kept within this of the plot

// Any non-zero border kind gets the same etched frame.
bool Shown(int border)
{
    return border != 0;
}

// A sunken double line, dark above and left, light below and right.
void PaintEtchedFrame(QPainter& painter, const QRect& rect)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(128, 128, 128));
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width and
    // height, hence the -1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    // Shifted one pixel down and right: for a rectangle covering pixels 0 to 9, the dark outline
    // spans 0 to 9 and the light one 1 to 10.
    painter.drawRect(rect.adjusted(1, 1, 0, 0));
}

// The pen is solid whatever the pattern, so callers test for kXrtLineNone themselves.
QPen LinePen(const XrtLineStyle& style)
{
    QPen pen(QColorFromColorRef(style.color));
    pen.setWidth(std::max(style.width, 1));
    return pen;
}

// Data values to pixels of the plot area.
struct PlotMapping {
    QRect plot;
    AxisRange x;
    AxisRange y;

    // The range must not be empty, which DisplayRange sees to by widening equal limits. The factor
    // width - 1 puts the maximum on the last pixel: with left 50, width 101 and range 0 to 10, the
    // value 5 lands on 100.
    double Px(double value) const
    {
        const double p = plot.left() + (value - x.min) / (x.max - x.min) * (plot.width() - 1);
        return std::clamp(p, plot.left() - kFarOutside, plot.right() + kFarOutside);
    }
    // Measured up from the bottom edge, because pixel rows count downwards.
    double Py(double value) const
    {
        const double p = plot.bottom() - (value - y.min) / (y.max - y.min) * (plot.height() - 1);
        return std::clamp(p, plot.top() - kFarOutside, plot.bottom() + kFarOutside);
    }
};

// Tries one interval per 60 pixels, then chooses again if the labels would not fit. At width 300
// and range 0 to 10 the first try gives 6 ticks; labels needing 68 pixels take 408, so at most 300
// / 68 = 4 intervals are allowed and step 5 leaves 3 ticks.
AxisTicks XTicksFitting(AxisRange range, int width, const QFontMetrics& metrics)
{
    AxisTicks ticks = ChooseAxisTicks(range, std::max(1, width / 60));
    int widest = 0;
    for (const double value : ticks.values) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(ticks.Label(value))));
    }
    const int needed = widest + 2 * kPad;
    if (needed * static_cast<int>(ticks.values.size()) > width) {
        ticks = ChooseAxisTicks(range, std::max(1, width / needed));
    }
    return ticks;
}

// Lines at the annotation step, or at multiples of an explicit spacing, or none.
std::vector<double> GridValues(bool useTicks, double spacing, const AxisTicks& ticks, AxisRange range)
{
    if (useTicks) {
        return ticks.values;
    }
    std::vector<double> values;
    // Written as a negation so that NaN is refused along with zero and negative spacings.
    if (!(spacing > 0.0)) {
        return values;
    }
    // Spacing 2.5 over the range 1 to 11 starts at multiple 1 and spans 3 intervals, giving 2.5,
    // 5, 7.5 and 10.
    const double first = std::ceil(range.min / spacing);
    const double intervals = std::floor(range.max / spacing) - first;
    // More than 1000 intervals draws no lines at all, which bounds the loop and keeps the cast to
    // int in range.
    if (!(intervals >= 0.0) || intervals > 1000.0) {
        return values;
    }
    for (int k = 0; k <= static_cast<int>(intervals); ++k) {
        values.push_back((first + k) * spacing);
    }
    return values;
}

struct LegendEntry {
    int set;
    QRect box; // relative to the legend's top left corner
};

// LegendHeight and PaintLegend both call this and must pass the same width; otherwise the rows
// drawn would not match the height reserved.
std::vector<LegendEntry> LayOutLegend(const XrtChart& chart, const std::vector<int>& sets, int width)
{
    const QFontMetrics metrics(chart.Values().legendFont);
    const bool sideBySide = chart.Values().legendOrientation == 2;
    std::vector<LegendEntry> entries;
    QPoint at(kPad, kPad);
    for (const int set : sets) {
        const QSize size(kLegendSample + kPad + metrics.horizontalAdvance(QString::fromStdString(chart.NthSetLabel(set))),
                         metrics.height());
        // The first entry of a row never wraps, so a label wider than the legend does not leave an
        // empty row. Unless the orientation is 2, each later entry starts a new row.
        const bool wrap = at.x() > kPad && (!sideBySide || at.x() + size.width() + kPad > width);
        if (wrap) {
            at = QPoint(kPad, at.y() + metrics.height());
        }
        entries.push_back({set, QRect(at, size)});
        at.rx() += size.width() + 3 * kPad;
    }
    return entries;
}

} // namespace

// Sets without a label are left out of the legend, though their data is still drawn.
std::vector<int> ChartPainter::LegendSets() const
{
    std::vector<int> sets;
    const auto& data = chart_.Data();
    for (int set = 0; data && set < data->Sets(); ++set) {
        if (!chart_.NthSetLabel(set).empty()) {
            sets.push_back(set);
        }
    }
    return sets;
}

// Trailing empty lines are dropped so that they take no space; empty lines between texts stay.
std::vector<std::string> ChartPainter::FooterLines() const
{
    std::vector<std::string> lines = chart_.Values().footerLines;
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

QFont ChartPainter::FooterFont() const
{
    // The footer holds a table padded with blanks, so it keeps size and weight but not the face.
    QFont font = chart_.Values().footerFont;
    font.setFamily("Liberation Mono");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

int ChartPainter::LegendHeight(int width) const
{
    const std::vector<LegendEntry> entries = LayOutLegend(chart_, LegendSets(), width);
    // The last entry is in the lowest row. QRect::bottom is the last row inside the box, hence the
    // +1: one row 15 pixels high has top 4 and bottom 18, giving a height of 23.
    return entries.empty() ? 0 : entries.back().box.bottom() + 1 + kPad;
}

int ChartPainter::FooterHeight() const
{
    const std::size_t lines = FooterLines().size();
    return lines == 0 ? 0 : static_cast<int>(lines) * QFontMetrics(FooterFont()).height() + 2 * kPad;
}

// The order matters: the y labels must be measured before the plot's left edge is known, and the x
// ticks need the final plot width.
ChartLayout ChartPainter::Layout(QSize size) const
{
    const XrtChartValues& v = chart_.Values();
    ChartLayout layout;
    // Without an explicit width the graph keeps a margin of graphX on both sides: a width of 600
    // with graphX 10 gives 580.
    const int graphWidth = v.graphWidth > 0 ? v.graphWidth : size.width() - 2 * v.graphX;
    const int legendHeight = LegendHeight(graphWidth);
    const int footerHeight = FooterHeight();
    int bottom = size.height() - kPad;
    if (footerHeight > 0) {
        layout.footer = QRect(v.graphX, bottom - footerHeight, graphWidth, footerHeight);
        bottom = layout.footer.top() - kPad;
    }
    if (legendHeight > 0) {
        layout.legend = QRect(v.graphX, bottom - legendHeight, graphWidth, legendHeight);
        bottom = layout.legend.top() - kPad;
    }
    layout.graph = QRect(v.graphX, v.graphY, graphWidth, std::max(0, bottom - v.graphY));

    const QFontMetrics metrics(v.axisFont);
    const QRect content = layout.graph.adjusted(v.graphBorderWidth, v.graphBorderWidth, -v.graphBorderWidth,
                                                -v.graphBorderWidth);
    // The topmost y label is centred on its tick, so half a text height must fit above the plot.
    const int top = metrics.height() / 2 + kPad;
    // Space for tick marks, labels and the optional title; PaintAxes places its baselines by the
    // same sums.
    const int below = kTickLength + metrics.height() + kPad + (v.xTitle.empty() ? 0 : metrics.height() + kPad);
    const int plotHeight = std::max(0, content.height() - top - below);
    layout.yRange = DisplayRange(v.yMin, v.yMax);
    // Allows about one interval per two text heights, so that y labels do not touch.
    layout.yTicks = ChooseAxisTicks(layout.yRange, std::max(1, plotHeight / (2 * metrics.height())));
    int widestY = 0;
    for (const double value : layout.yTicks.values) {
        widestY = std::max(widestY, metrics.horizontalAdvance(QString::fromStdString(layout.yTicks.Label(value))));
    }
    layout.xRange = DisplayRange(v.xMin, v.xMax);
    const int left = widestY + kTickLength + 2 * kPad;
    // Half of the last x label can stick out to the right. The x ticks are not chosen yet, so the
    // maximum printed without decimals stands in for that label.
    const int right = metrics.horizontalAdvance(QString::number(layout.xRange.max, 'f', 0)) / 2 + 3 * kPad;
    layout.plot = QRect(content.left() + left, content.top() + top, std::max(0, content.width() - left - right),
                        plotHeight);
    layout.xTicks = XTicksFitting(layout.xRange, layout.plot.width(), metrics);
    return layout;
}

// Drawn from back to front, so that data covers the grid and the axes cover both.
void ChartPainter::Paint(QPainter& painter, QSize size) const
{
    const XrtChartValues& v = chart_.Values();
    const ChartLayout layout = Layout(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), QColorFromColorRef(v.background));
    painter.fillRect(layout.graph, QColorFromColorRef(v.graphBackground));
    if (Shown(v.graphBorder)) {
        PaintEtchedFrame(painter, layout.graph);
    }
    // Layout cuts negative sizes to 0, so a window too small for a plot skips this part.
    if (!layout.plot.isEmpty()) {
        painter.fillRect(layout.plot, QColorFromColorRef(v.plotBackground));
        PaintGrid(painter, layout);
        PaintData(painter, layout);
        PaintAxes(painter, layout);
    }
    if (!layout.legend.isEmpty()) {
        PaintLegend(painter, layout.legend);
    }
    if (!layout.footer.isEmpty()) {
        PaintFooter(painter, layout.footer);
    }
    painter.restore();
}

void ChartPainter::PaintGrid(QPainter& painter, const ChartLayout& layout) const
{
    const XrtChartValues& v = chart_.Values();
    const PlotMapping map{layout.plot, layout.xRange, layout.yRange};
    painter.save();
    // Keeps wide grid lines from spilling over the plot's edges.
    painter.setClipRect(layout.plot);
    if (v.xGridStyle.pattern != kXrtLineNone) {
        painter.setPen(LinePen(v.xGridStyle));
        for (const double x : GridValues(v.xGridDefault, v.xGridSpacing, layout.xTicks, layout.xRange)) {
            painter.drawLine(QPointF(map.Px(x), layout.plot.top()), QPointF(map.Px(x), layout.plot.bottom()));
        }
    }
    if (v.yGridStyle.pattern != kXrtLineNone) {
        painter.setPen(LinePen(v.yGridStyle));
        for (const double y : GridValues(v.yGridDefault, v.yGridSpacing, layout.yTicks, layout.yRange)) {
            painter.drawLine(QPointF(layout.plot.left(), map.Py(y)), QPointF(layout.plot.right(), map.Py(y)));
        }
    }
    painter.restore();
}

// Joins consecutive finite points into one line and breaks it at a gap: y values 1, 2, NaN, 3 give
// a two-point line and a single dot.
void ChartPainter::PaintData(QPainter& painter, const ChartLayout& layout) const
{
    const auto& data = chart_.Data();
    if (!data) {
        return;
    }
    const PlotMapping map{layout.plot, layout.xRange, layout.yRange};
    painter.save();
    painter.setClipRect(layout.plot);
    QPolygonF run;
    const auto flush = [&painter, &run] {
        // A polyline of one point would draw nothing, so an isolated point is drawn as a dot.
        if (run.size() == 1) {
            painter.drawPoint(run.front());
        } else if (run.size() > 1) {
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (int set = 0; set < data->Sets(); ++set) {
        const XrtLineStyle style = chart_.GetNthDataStyle(set);
        if (style.pattern == kXrtLineNone) {
            continue;
        }
        painter.setPen(LinePen(style));
        for (int point = 0; point < data->PointsInUse(); ++point) {
            const double x = data->X(point);
            const double y = data->Y(set, point);
            if (!std::isfinite(x) || !std::isfinite(y)) {
                flush();
                continue;
            }
            run.append(QPointF(map.Px(x), map.Py(y)));
        }
        // The last run must be drawn before the next set changes the pen, and clearing it keeps
        // two sets from being joined.
        flush();
    }
    painter.restore();
}

// Ticks and labels lie outside the plot, so no clip is set here.
void ChartPainter::PaintAxes(QPainter& painter, const ChartLayout& layout) const
{
    const XrtChartValues& v = chart_.Values();
    const PlotMapping map{layout.plot, layout.xRange, layout.yRange};
    const QRect& plot = layout.plot;
    const QFontMetrics metrics(v.axisFont);
    painter.setFont(v.axisFont);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    if (v.axisBoundingBox) {
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
    } else {
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawLine(plot.bottomLeft(), plot.topLeft());
    }
    for (const double x : layout.xTicks.values) {
        const int px = static_cast<int>(std::lround(map.Px(x)));
        painter.drawLine(px, plot.bottom(), px, plot.bottom() + kTickLength);
        const QString label = QString::fromStdString(layout.xTicks.Label(x));
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(px - width / 2, plot.bottom() + kTickLength + metrics.ascent() + 1, label);
    }
    for (const double y : layout.yTicks.values) {
        const int py = static_cast<int>(std::lround(map.Py(y)));
        painter.drawLine(plot.left() - kTickLength, py, plot.left(), py);
        const QString label = QString::fromStdString(layout.yTicks.Label(y));
        const int width = metrics.horizontalAdvance(label);
        // Lowering the baseline by half the ascent centres the text roughly on its tick.
        painter.drawText(plot.left() - kTickLength - kPad - width, py + metrics.ascent() / 2, label);
    }
    if (!v.xTitle.empty()) {
        const QString title = QString::fromStdString(v.xTitle);
        const int width = metrics.horizontalAdvance(title);
        const int baseline = plot.bottom() + kTickLength + metrics.height() + kPad + metrics.ascent();
        painter.drawText(plot.center().x() - width / 2, baseline, title);
    }
}

void ChartPainter::PaintLegend(QPainter& painter, const QRect& area) const
{
    const XrtChartValues& v = chart_.Values();
    // The area is as wide as the graph width given to LegendHeight, so the entries fall into the
    // same rows.
    const std::vector<LegendEntry> entries = LayOutLegend(chart_, LegendSets(), area.width());
    int used = 0;
    for (const LegendEntry& entry : entries) {
        used = std::max(used, entry.box.right() + 1 + kPad);
    }
    // The entries sit centred under the graph, inside their own frame.
    const QRect frame(area.left() + std::max(0, (area.width() - used) / 2), area.top(), std::min(used, area.width()),
                      area.height());
    if (Shown(v.legendBorder)) {
        PaintEtchedFrame(painter, frame);
    }
    const QFontMetrics metrics(v.legendFont);
    painter.setFont(v.legendFont);
    for (const LegendEntry& entry : entries) {
        const QRect box = entry.box.translated(frame.topLeft());
        const int middle = box.top() + box.height() / 2;
        const XrtLineStyle style = chart_.GetNthDataStyle(entry.set);
        // A set drawn without a line keeps its label, and the space for the sample stays blank.
        if (style.pattern != kXrtLineNone) {
            painter.setPen(LinePen(style));
            painter.drawLine(box.left(), middle, box.left() + kLegendSample - 1, middle);
        }
        painter.setPen(Qt::black);
        painter.drawText(box.left() + kLegendSample + kPad, box.top() + metrics.ascent(),
                         QString::fromStdString(chart_.NthSetLabel(entry.set)));
    }
}

void ChartPainter::PaintFooter(QPainter& painter, const QRect& area) const
{
    const XrtChartValues& v = chart_.Values();
    const QFont font = FooterFont();
    const QFontMetrics metrics(font);
    const std::vector<std::string> lines = FooterLines();
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    }
    // The frame shrinks to the widest line but not beyond the area; longer lines are cut off by
    // the clip below.
    const int width = std::min(widest + 2 * kPad, area.width());
    // Adjustment 1 puts the frame at the left and other values centre it: a 300-pixel frame in a
    // 500-pixel area starts 100 pixels in.
    const int left = v.footerAdjust == 1 ? area.left() : area.left() + (area.width() - width) / 2;
    const QRect frame(left, area.top(), width, area.height());
    if (Shown(v.footerBorder)) {
        PaintEtchedFrame(painter, frame);
    }
    painter.save();
    painter.setClipRect(frame);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int baseline = frame.top() + kPad + metrics.ascent();
    for (const std::string& line : lines) {
        painter.drawText(frame.left() + kPad, baseline, QString::fromStdString(line));
        baseline += metrics.height();
    }
    painter.restore();
}
