// Every window kind on the screen's own density: at twice the density (ctest runs these cases on
// an Xvfb of 192 dpi and with QT_SCALE_FACTOR=2 as well, see CMakeLists.txt) the window's picture
// holds twice its logical size in device pixels, drawn at that resolution, shows what its data
// puts on the screen as at normal density, and its text and plot are twice their size at normal
// density, which the same case pins on the suite's own screen.
#include "acceptance/DataOnScreen.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/RatioAskedFor.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Match = std::function<bool(QRgb)>;

Match Colour(QRgb colour)
{
    return [colour](QRgb pixel) { return (pixel & 0xFFFFFFu) == (colour & 0xFFFFFFu); };
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 96;
}

// What is measured of a kind's picture, in a part of it (as shares of its width and height): its
// first line of text from the top and the extent of its plot, each by the colour that draws it,
// with their sizes at normal density.
struct KindMeasure {
    const char* kind;
    QRectF part;
    Match text;
    int textHeight;
    Match plot;
    QSize plotSize;
    // The pixels of its data colour, which cover four times the pixels at twice the density.
    int dataPixels = 0;
};

const Match kPlotText = Colour(qRgb(0, 255, 0));
const Match kSceneText = Colour(qRgb(153, 153, 153));
// The legend's light grey labels, with the smoothed edges of their strokes.
const Match kLegendText = [](QRgb pixel) {
    const int red = qRed(pixel);
    return red > 160 && std::abs(red - qGreen(pixel)) < 8 && std::abs(red - qBlue(pixel)) < 8;
};
const Match kLegendGround = Colour(qRgb(77, 77, 77));

const QRectF kWhole(0.0, 0.0, 1.0, 1.0);
const QRectF kLegendSide(0.0, 0.0, 0.35, 1.0);
// The start of the chart legend's lines, below the axis title.
const QRectF kChartLegend(0.18, 0.75, 0.15, 0.25);
// The start of the first line, clear of the caret at its end.
const QRectF kLineStart(0.0, 0.0, 0.35, 1.0);

const KindMeasure kMeasures[] = {
    {"Rectangular", kWhole, kPlotText, 13, Colour(qRgb(255, 0, 0)), {823, 491}, 2271},
    {"Polar", kWhole, kPlotText, 13, kPlotText, {158, 207}, 110},
    {"ThreeDPolar", kWhole, kSceneText, 12, Colour(qRgb(255, 255, 255)), {3, 75}},
    {"ThreeDRectangular", kLegendSide, kLegendText, 13, kLegendGround, {85, 265}},
    {"Topographic", kLegendSide, kLegendText, 15, kLegendGround, {85, 265}},
    {"BeamStatistics", kWhole, Dark, 9, nullptr, {}},
    {"TimeStatistics", kChartLegend, Dark, 10, nullptr, {}},
    {"Power", kWhole, kPlotText, 13, kPlotText, {475, 221}},
    {"Notes", kLineStart, Dark, 12, nullptr, {}},
};

const KindMeasure& MeasureOf(const ViewKind& kind)
{
    return *std::find_if(std::begin(kMeasures), std::end(kMeasures),
                         [&kind](const KindMeasure& each) { return std::string(each.kind) == kind.name; });
}

bool RowHas(const QImage& image, int y, const Match& matches)
{
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    return std::any_of(line, line + image.width(), matches);
}

// The rows of the first run, from the top, that hold a pixel of the text's colour, passing over
// lines drawn in it.
int FirstLineHeight(const QImage& image, const Match& text)
{
    constexpr int kThickestLine = 2;
    int y = 0;
    while (y < image.height()) {
        while (y < image.height() && !RowHas(image, y, text)) {
            ++y;
        }
        const int top = y;
        while (y < image.height() && RowHas(image, y, text)) {
            ++y;
        }
        if (y - top > kThickestLine) {
            return y - top;
        }
    }
    return 0;
}

QSize ExtentOf(const QImage& image, const Match& plot)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (plot(line[x])) {
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    return extent.size();
}

// Aligned 2x2 blocks of device pixels that are not one colour: detail finer than a logical pixel,
// which a picture drawn at normal density and enlarged never has.
int FineBlocks(const QImage& image, const QRect& region)
{
    int fine = 0;
    const QRect inside = region.intersected(image.rect());
    for (int y = inside.top() & ~1; y + 1 <= inside.bottom(); y += 2) {
        for (int x = inside.left() & ~1; x + 1 <= inside.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            fine += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner
                        ? 1
                        : 0;
        }
    }
    return fine;
}

// Drawn at the screen's resolution across the whole window: a scene filling its window rather
// than a corner of it.
bool AtFullResolution(const QImage& picture, qreal ratio, bool text)
{
    if (ratio < 2.0) {
        return true;
    }
    const QRect whole = picture.rect();
    const QRect rightHalf(whole.center().x(), 0, whole.width() / 2, whole.height());
    const QRect bottomHalf(0, whole.center().y(), whole.width(), whole.height() / 2);
    const bool spread = text || (FineBlocks(picture, rightHalf) >= 20 && FineBlocks(picture, bottomHalf) >= 20);
    return FineBlocks(picture, whole) >= 100 && spread;
}

// Within 10% of the size at normal density times the ratio, and a pixel either way.
void ExpectScaled(int measured, int atNormalDensity, qreal ratio, const char* what)
{
    const double wanted = atNormalDensity * ratio;
    EXPECT_NEAR(measured, wanted, wanted * 0.1 + 1.0) << what << " scaled by " << ratio;
}

class HighDensity : public ::testing::TestWithParam<ViewKind> {};

TEST_P(HighDensity, EachKindScalesAsOneWithTheScreen)
{
    const ViewKind& kind = GetParam();
    const KindMeasure& measure = MeasureOf(kind);
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(ratio, RatioAskedFor());
    ASSERT_NO_FATAL_FAILURE(ShowKinds(session, {kind}));
    WriteTheWorkspaceNote(session);
    const QWidget* view = session.Windows().at(0).view;
    ASSERT_NE(view, nullptr);
    QImage shown;
    std::string missing;
    const bool whole = session.WaitUntil([&] {
        shown = session.GrabView(0);
        missing = DataOnScreen::Missing(kind, shown, *view);
        return missing.empty() && AtFullResolution(shown, ratio, !kind.scene && measure.plot == nullptr);
    });
    EXPECT_EQ(shown.size(), view->size() * ratio);
    EXPECT_TRUE(whole) << "drawn at normal density, or in part of the window; " << missing;
    const QImage part = shown.copy(QRectF(measure.part.x() * shown.width(), measure.part.y() * shown.height(),
                                          measure.part.width() * shown.width(), measure.part.height() * shown.height())
                                       .toRect());
    ExpectScaled(FirstLineHeight(part, measure.text), measure.textHeight, ratio, "the first line of text's height");
    if (measure.plot != nullptr) {
        const QSize plot = ExtentOf(part, measure.plot);
        ExpectScaled(plot.width(), measure.plotSize.width(), ratio, "the plot's width");
        ExpectScaled(plot.height(), measure.plotSize.height(), ratio, "the plot's height");
    }
    if (measure.dataPixels > 0) {
        ExpectScaled(DataOnScreen::CountColour(shown, qRgb(255, 255, 255)), measure.dataPixels, ratio * ratio,
                     "the pixels of the data colour");
    }
}

INSTANTIATE_TEST_SUITE_P(OnTheScreensDensity, HighDensity, ::testing::ValuesIn(kViewKinds), ViewKindName());

} // namespace
