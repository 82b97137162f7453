/*
 * Charts are painted into an off-screen image and judged by the colours of its pixels.
 * ViewLikeChart and SamplesAndMeanLine build the common chart, ChartPainter::Layout says where its
 * parts lie, At turns data values into pixel positions, and ColourNear or CountPixels looks at the
 * result of Render. Layout and Render must be given the same size, or the positions do not match
 * the picture. The last test goes through Chart2DWidget instead and checks that chart and window
 * can be released in either order.
 */
#include "chart2d/Chart2DWidget.h"
#include "chart2d/ChartPainter.h"
#include "platform/chart2d/SineWaveData.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// COLORREF holds its bytes as 0x00BBGGRR, so red sits in the lowest byte, the reverse of QRgb.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGridGrey = 0xC0C0C0;
const QSize kSize(400, 300);

// A chart set up as the time statistics view sets it up at creation, with the grid on.
std::shared_ptr<XrtChart> ViewLikeChart()
{
    std::shared_ptr<XrtChart> chart = XrtCreate();
    chart->SetInt(XrtProperty::Repaint, 0);
    // The graph starts at x = 4 and is 400 - 8 = 392 wide, which leaves a strip of four pixels on
    // each side in the chart's own background.
    const std::pair<XrtProperty, int> creation[] = {
        {XrtProperty::Background, 0xCCBBAA}, {XrtProperty::ChartType, 1},       {XrtProperty::GraphBorder, 5},
        {XrtProperty::GraphBorderWidth, 6},  {XrtProperty::GraphX, 4},          {XrtProperty::GraphY, 4},
        {XrtProperty::GraphBackground, 0xDDCCBB}, {XrtProperty::PlotBackground, 0xFFFFFF},
        {XrtProperty::AxisBoundingBox, 1},   {XrtProperty::LegendOrientation, 2}, {XrtProperty::LegendAnchor, 0x20},
        {XrtProperty::LegendBorder, 5},      {XrtProperty::FooterBorder, 5},     {XrtProperty::FooterAdjust, 1},
        {XrtProperty::YOrigin, 2},           {XrtProperty::GraphWidth, kSize.width() - 8},
    };
    for (const auto& [id, value] : creation) {
        EXPECT_TRUE(chart->SetInt(id, value));
    }
    for (const XrtProperty font : {XrtProperty::AxisFont, XrtProperty::FooterFont, XrtProperty::LegendFont,
                                   XrtProperty::HeaderFont}) {
        EXPECT_TRUE(chart->SetPropString(font, "Arial,10,normal"));
    }
    chart->SetInt(XrtProperty::XGridDefault, 1);
    chart->SetInt(XrtProperty::YGridDefault, 1);
    for (const XrtProperty id : {XrtProperty::XGridStyle, XrtProperty::YGridStyle}) {
        XrtLineStyle style = *chart->GetGridStyle(id);
        style.color = kGridGrey;
        chart->SetGridStyle(id, style);
    }
    chart->SetDouble(XrtProperty::XMin, 1.0);
    chart->SetDouble(XrtProperty::XMax, 10.0);
    chart->SetDouble(XrtProperty::YMin, 0.0);
    chart->SetDouble(XrtProperty::YMax, 1.0);
    chart->SetPropString(XrtProperty::XTitle, "Points");
    chart->SetInt(XrtProperty::Repaint, 1);
    return chart;
}

// Set 0 holds 5 samples of 0.25 at x = 1..5 (red); set 1 is a mean line at 0.75 (blue).
std::shared_ptr<XrtData> SamplesAndMeanLine(XrtChart& chart)
{
    std::shared_ptr<XrtData> data = XrtMakeData(2, 10);
    for (int point = 0; point < 10; ++point) {
        data->SetX(point, point + 1.0);
    }
    for (int point = 0; point < 5; ++point) {
        data->SetY(0, point, 0.25);
    }
    // FillSet covers all ten points, so it is the limit of five points in use that ends this line
    // at x = 5.
    data->FillSet(1, 0.75);
    data->SetPointsInUse(5);
    for (const auto& [set, color] : {std::pair{0, kRed}, std::pair{1, kBlue}}) {
        XrtLineStyle style = chart.GetNthDataStyle(set);
        style.color = color;
        style.width = 1;
        style.pointStyle = 1;
        chart.SetNthDataStyle(set, style);
    }
    chart.SetNthSetLabel(0, "5.0% Angular Width at 0.0\u00B0 (deg)");
    chart.SetData(data);
    return data;
}

QImage Render(const XrtChart& chart, QSize size = kSize)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents; black gives parts that are left unpainted a fixed
    // colour.
    image.fill(Qt::black);
    QPainter painter(&image);
    ChartPainter(chart).Paint(painter, size);
    return image;
}

QPointF At(const ChartLayout& layout, double x, double y)
{
    // The right and bottom edges of a QRect belong to it, so a span covers width - 1 pixel steps.
    // With left 50, width 301 and a range of 1 to 10, x = 5.5 lands at 50 + 4.5 / 9 * 300 = 200.
    // Pixel rows grow downwards, so y is taken off the bottom edge.
    const QRect& plot = layout.plot;
    return {plot.left() + (x - layout.xRange.min) / (layout.xRange.max - layout.xRange.min) * (plot.width() - 1),
            plot.bottom() - (y - layout.yRange.min) / (layout.yRange.max - layout.yRange.min) * (plot.height() - 1)};
}

// Whether a pixel of the colour lies within one pixel of the point.
bool ColourNear(const QImage& image, QPointF point, COLORREF color)
{
    // The match is exact, so a shade blended by antialiasing does not count; the one-pixel margin
    // absorbs rounding differences between At and the painter.
    const QRgb wanted = QColorFromColorRef(color).rgb();
    const int cx = static_cast<int>(std::lround(point.x()));
    const int cy = static_cast<int>(std::lround(point.y()));
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (image.valid(x, y) && image.pixel(x, y) == wanted) {
                return true;
            }
        }
    }
    return false;
}

int CountPixels(const QImage& image, const QRect& area, QRgb color)
{
    int count = 0;
    // An empty rectangle has its bottom above its top and counts as 0. The area must lie inside
    // the image, since pixel needs valid coordinates.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(ChartPainter, DrawsGridLinesAtTheAnnotationSteps)
{
    const std::shared_ptr<XrtChart> chart = ViewLikeChart();
    SamplesAndMeanLine(*chart);
    const ChartLayout layout = ChartPainter(*chart).Layout(kSize);
    ASSERT_GE(layout.xTicks.values.size(), 4u);
    ASSERT_GE(layout.yTicks.values.size(), 3u);
    // With marks at 2, 4, 6, 8 and 10, gridX is 6 and betweenX is 7, so the later spacing of 7
    // puts its one line where no automatic line ran.
    const double gridX = layout.xTicks.values[2];
    const double betweenX = (layout.xTicks.values[2] + layout.xTicks.values[3]) / 2;
    const double gridY = layout.yTicks.values[1];
    const double betweenY = (layout.yTicks.values[1] + layout.yTicks.values[2]) / 2;
    ASSERT_GT(gridX, 5.0); // beyond the samples

    QImage image = Render(*chart);
    // Each line is probed halfway between two lines of the other direction, so a crossing line
    // cannot give a false match.
    EXPECT_TRUE(ColourNear(image, At(layout, gridX, betweenY), kGridGrey));
    EXPECT_TRUE(ColourNear(image, At(layout, betweenX, gridY), kGridGrey));
    EXPECT_FALSE(ColourNear(image, At(layout, betweenX, betweenY), kGridGrey));
    EXPECT_EQ(image.pixel(At(layout, betweenX, betweenY).toPoint()), qRgb(255, 255, 255));

    // an explicit spacing puts lines at its multiples
    chart->SetDouble(XrtProperty::XGridSpacing, betweenX);
    image = Render(*chart);
    EXPECT_TRUE(ColourNear(image, At(layout, betweenX, betweenY), kGridGrey));

    chart->SetDouble(XrtProperty::XGridSpacing, 0.0);
    chart->SetDouble(XrtProperty::YGridSpacing, 0.0);
    // The positions still come from the first layout, so changing the grid spacing must not move
    // the plot or its ranges.
    image = Render(*chart);
    EXPECT_FALSE(ColourNear(image, At(layout, gridX, betweenY), kGridGrey));
    EXPECT_FALSE(ColourNear(image, At(layout, betweenX, gridY), kGridGrey));
}

TEST(ChartPainter, DrawsEachSetsPointsInUseInItsColourAndBreaksAtHoles)
{
    const std::shared_ptr<XrtChart> chart = ViewLikeChart();
    const std::shared_ptr<XrtData> data = SamplesAndMeanLine(*chart);
    const ChartLayout layout = ChartPainter(*chart).Layout(kSize);
    QImage image = Render(*chart);
    EXPECT_TRUE(ColourNear(image, At(layout, 3.0, 0.25), kRed));
    EXPECT_TRUE(ColourNear(image, At(layout, 3.0, 0.75), kBlue));
    // only the points in use are drawn, also of a line that holds every point
    EXPECT_FALSE(ColourNear(image, At(layout, 7.0, 0.25), kRed));
    EXPECT_FALSE(ColourNear(image, At(layout, 7.0, 0.75), kBlue));

    // The chart shares this data object, so the change shows in the next Render without another
    // SetData. The hole at x = 3 must remove the segments on both sides of it, from 2 to 4, while
    // 1 to 2 and 4 to 5 stay.
    data->SetY(0, 2, std::numeric_limits<double>::quiet_NaN());
    image = Render(*chart);
    EXPECT_FALSE(ColourNear(image, At(layout, 3.0, 0.25), kRed));
    EXPECT_TRUE(ColourNear(image, At(layout, 1.5, 0.25), kRed));
    EXPECT_TRUE(ColourNear(image, At(layout, 4.5, 0.25), kRed));
}

TEST(ChartPainter, LegendShowsTheLabelledSetsAndTheFooterItsLines)
{
    const std::shared_ptr<XrtChart> chart = ViewLikeChart();
    SamplesAndMeanLine(*chart);
    chart->SetFooterLines({"    Variable                      Mean       Min         Max         StdDev     ",
                           "Angular Width          0.25  0.25  0.25      0.0000", ""});
    const ChartLayout layout = ChartPainter(*chart).Layout(kSize);
    // Both boxes must exist before their edges are compared, because an empty rectangle would make
    // the order below meaningless.
    ASSERT_FALSE(layout.legend.isEmpty());
    ASSERT_FALSE(layout.footer.isEmpty());
    EXPECT_LT(layout.graph.bottom(), layout.legend.top());
    EXPECT_LT(layout.legend.bottom(), layout.footer.top());

    const QImage image = Render(*chart);
    EXPECT_GT(CountPixels(image, layout.legend, qRgb(0, 0, 0)), 50);          // the label's text
    EXPECT_GE(CountPixels(image, layout.legend, qRgb(255, 0, 0)), 15);        // the red sample line
    EXPECT_EQ(CountPixels(image, layout.legend, qRgb(0, 0, 255)), 0);         // the mean line has no label
    EXPECT_GT(CountPixels(image, layout.footer, qRgb(0, 0, 0)), 100);
    if (!qEnvironmentVariableIsEmpty("TAV_CHART_PNG")) {
        image.save(qEnvironmentVariable("TAV_CHART_PNG"));
    }

    // no label, no footer lines: neither box takes room
    chart->SetNthSetLabel(0, "");
    chart->SetFooterLines({"", "", ""});
    const ChartLayout bare = ChartPainter(*chart).Layout(kSize);
    EXPECT_TRUE(bare.legend.isEmpty());
    EXPECT_TRUE(bare.footer.isEmpty());
    EXPECT_GT(bare.plot.height(), layout.plot.height());
}

TEST(ChartPainter, EqualLimitsStillShowTheLine)
{
    const std::shared_ptr<XrtChart> chart = ViewLikeChart();
    SamplesAndMeanLine(*chart);
    chart->SetDouble(XrtProperty::YMin, 0.25);
    chart->SetDouble(XrtProperty::YMax, 0.25);
    // At divides by the span of yRange, so the layout must have widened the equal limits.
    const ChartLayout layout = ChartPainter(*chart).Layout(kSize);
    EXPECT_TRUE(ColourNear(Render(*chart), At(layout, 3.0, 0.25), kRed));
}

TEST(ChartPainter, SurvivesEmptyDegenerateAndLargeData)
{
    // Except for the last step, reaching the end without a crash or a hang is the whole test.
    const std::shared_ptr<XrtChart> chart = ViewLikeChart();
    Render(*chart); // no data object at all

    std::shared_ptr<XrtData> data = XrtMakeData(3, 10);
    chart->SetData(data);
    Render(*chart); // nothing in use
    data->SetPointsInUse(10);
    Render(*chart); // holes only
    for (int point = 0; point < 10; ++point) {
        data->SetX(point, 4.0);
        // Values of this size map to coordinates far beyond the range of int, where an unchecked
        // conversion would be undefined.
        data->SetY(0, point, point % 2 == 0 ? 1e300 : -1e300);
    }
    chart->SetDouble(XrtProperty::XMin, 4.0);
    chart->SetDouble(XrtProperty::XMax, 4.0);
    Render(*chart); // a zero X range and values far outside
    Render(*chart, QSize(1, 1));
    Render(*chart, QSize(30, 20));

    chart->SetData(SineWaveData(16, 30000));
    chart->SetDouble(XrtProperty::XMin, 1.0);
    chart->SetDouble(XrtProperty::XMax, 30000.0);
    chart->SetDouble(XrtProperty::YMin, -1.0);
    chart->SetDouble(XrtProperty::YMax, 1.0);
    const QImage image = Render(*chart);
    const ChartLayout layout = ChartPainter(*chart).Layout(kSize);
    // A white count below the plot's area shows only that something was drawn; 30000 points share
    // fewer than 400 columns here.
    EXPECT_LT(CountPixels(image, layout.plot, qRgb(255, 255, 255)), layout.plot.width() * layout.plot.height());
}

TEST(Chart2DWidget, WindowAndChartMayEachGoFirst)
{
    std::shared_ptr<XrtChart> chart = ViewLikeChart();
    auto window = std::make_unique<Chart2DWidget>();
    window->resize(kSize);
    XrtAttachWindow(chart, *window);
    // Pixel (1, 1) lies outside the graph, which starts at 4, 4, so it shows the chart background:
    // 0xCCBBAA is red AA, green BB, blue CC.
    EXPECT_EQ(window->grab().toImage().pixel(1, 1), QColor(0xAA, 0xBB, 0xCC).rgb());

    // the host lets go of the chart: the window still draws it
    const std::weak_ptr<XrtChart> chartAlive = chart;
    chart.reset();
    EXPECT_FALSE(chartAlive.expired());
    EXPECT_EQ(window->grab().toImage().pixel(1, 1), QColor(0xAA, 0xBB, 0xCC).rgb());

    // the window goes first: later changes to the chart reach nobody
    std::shared_ptr<XrtChart> other = ViewLikeChart();
    auto second = std::make_unique<Chart2DWidget>();
    XrtAttachWindow(other, *second);
    second.reset();
    // Repainting is on here, so this change would call into the destroyed window if its listener
    // were still attached.
    EXPECT_TRUE(other->SetDouble(XrtProperty::XMax, 20.0));
}
