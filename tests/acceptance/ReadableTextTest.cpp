// Text in the windows is large enough to read, and texts stand clear of each other.
#include "acceptance/ProgramSession.h"
#include "resources/CommandIds.h"
#include "text/FontMapping.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The longest vertical run of ink in the region: the stem of a capital or a digit in a row of text.
template <typename IsInk>
int TallestStroke(const QImage& image, const QRect& region, IsInk isInk)
{
    int tallest = 0;
    const QRect inside = region.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int run = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            run = isInk(image.pixel(x, y)) ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

int TallestDarkStroke(const QImage& image, const QRect& region)
{
    return TallestStroke(image, region, [](QRgb pixel) { return qGray(pixel) < 96; });
}

// The text drawn alone in green on black, in the font the logical font maps to.
QImage DrawnAlone(const char* face, LONG height, const QString& text)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, face);
    const auto font = ResolveFont(logFont);
    if (font == nullptr) {
        return {};
    }
    QImage alone(QFontMetrics(font->font).horizontalAdvance(text), font->metrics.tmHeight, QImage::Format_RGB32);
    alone.fill(Qt::black);
    QPainter painter(&alone);
    painter.setFont(font->font);
    painter.setPen(Qt::green);
    painter.drawText(QPoint(0, font->metrics.tmAscent), text);
    return alone;
}

bool IsGreenInk(QRgb pixel)
{
    return qGreen(pixel) > 128;
}

// How many pixels differ in ink between the text drawn alone and the view at (left, top).
int InkDifferences(const QImage& view, const QImage& alone, int left, int top)
{
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            differing += IsGreenInk(alone.pixel(x, y)) != IsGreenInk(view.pixel(left + x, top + y)) ? 1 : 0;
        }
    }
    return differing;
}

// Whether the text stands whole somewhere in the region, with nothing else inside its box.
bool StandsWholeIn(const QImage& view, const QRect& region, const QImage& alone)
{
    const QRect inside = region.intersected(view.rect());
    for (int top = inside.top(); top + alone.height() <= inside.bottom() + 1; ++top) {
        for (int left = inside.left(); left + alone.width() <= inside.right() + 1; ++left) {
            if (InkDifferences(view, alone, left, top) == 0) {
                return true;
            }
        }
    }
    return false;
}

// The sample with its Rectangular window, and a second window opened by its key.
void OpenBesideTheSample(ProgramSession& session, const char* key)
{
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(key);
    ASSERT_EQ(session.Windows().size(), 2u);
}

// The first row of the middle third with a pixel of the map's lowest band (dark purple).
int TopOfTheMap(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x) {
            const QColor colour(image.pixel(x, y));
            if (colour.red() > 60 && colour.blue() > 60 && colour.green() < 40) {
                return y;
            }
        }
    }
    return image.height();
}

// The columns where ink runs down more than `length` rows, left to right.
template <typename IsInk>
std::vector<int> ColumnsWithStrokesOver(const QImage& image, int length, IsInk isInk)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (TallestStroke(image, QRect(x, 0, 1, image.height()), isInk) > length) {
            columns.push_back(x);
        }
    }
    return columns;
}

// The rightmost column of the legend's red border, -1 without one.
int LegendBorderRight(const QImage& view)
{
    const std::vector<int> red = ColumnsWithStrokesOver(view, view.height() / 2, [](QRgb pixel) {
        return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
    });
    return red.empty() ? -1 : red.back();
}

// The Topographic window beside the sample's, once its map and legend show: its view.
void OpenTopographicBesideTheSample(ProgramSession& session, QImage& view)
{
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F6"));
    ASSERT_TRUE(session.WaitUntil([&] {
        view = session.GrabView(1);
        return TopOfTheMap(view) < view.height() && LegendBorderRight(view) > 0;
    })) << "the map and legend never showed";
}

// The Topographic view at its default size: "180°" above the map has digits at least 9 px tall.
TEST(ReadableText, TopographicDegreeLabelsHaveDigitsAtLeastNinePixelsTall)
{
    ProgramSession session;
    QImage view;
    ASSERT_NO_FATAL_FAILURE(OpenTopographicBesideTheSample(session, view));
    const QRect aboveTheMap(view.width() / 3, 0, view.width() / 3, TopOfTheMap(view));
    EXPECT_GE(TallestStroke(view, aboveTheMap, [](QRgb pixel) { return qGray(pixel) > 128; }), 9);
}

// The Topographic view at its default size, with its clip legend and without: right of the
// legend's border, below its title, the legend adds nothing: its labels stand inside it; and no
// label is cut by the window's edges.
TEST(ReadableText, TopographicLabelsStandInsideTheLegendAndTheWindow)
{
    ProgramSession session;
    QImage shown;
    ASSERT_NO_FATAL_FAILURE(OpenTopographicBesideTheSample(session, shown));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Clip Legend"}));
    QImage hidden;
    ASSERT_TRUE(session.WaitUntil([&] {
        hidden = session.GrabView(1);
        return LegendBorderRight(hidden) < 0;
    })) << "the legend never went";

    // The title may run past the border; the labels start half a line above the first box.
    const int border = LegendBorderRight(shown);
    const auto isRed = [](QRgb pixel) { return QColor(pixel) == QColor(Qt::red); };
    int firstBox = 0;
    while (firstBox < shown.height() && TallestStroke(shown, QRect(border / 3, firstBox, 1, 5), isRed) < 5) {
        ++firstBox;
    }
    const auto isInk = [](QRgb pixel) { return qGray(pixel) > 128; };
    int added = 0;
    for (int y = firstBox - 8; y < shown.height(); ++y) {
        for (int x = border + 1; x < shown.width(); ++x) {
            added += isInk(shown.pixel(x, y)) && !isInk(hidden.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(added, 0) << "legend text beyond its border";

    // Without the legend, the degree label that would run off the window's left edge is left out.
    int atTheEdges = 0;
    for (int y = 0; y < hidden.height(); ++y) {
        for (const int x : {0, 1, hidden.width() - 2, hidden.width() - 1}) {
            atTheEdges += isInk(hidden.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(atTheEdges, 0);
}

TEST(ReadableText, BeamStatisticsHeadingsHaveCapitalsAtLeastNinePixelsTall)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F7"));
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());
    // "Parameter" heads the first column at the list's top left; its P is the tallest stroke.
    EXPECT_GE(TallestDarkStroke(view, QRect(0, 0, 60, 40)), 9);
}

// The Polar view at its default size: the caption of the upper half is drawn whole, with
// nothing written over it (the azimuth goes on a line of its own when both do not fit).
TEST(ReadableText, PolarCaptionStandsWholeAtTheDefaultSize)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F3"));
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());

    const QImage alone = DrawnAlone("Arial", 15, QStringLiteral("Amplitude (Relative units)"));
    ASSERT_FALSE(alone.isNull());
    // The plot starts after the view's strips of 10 pixels at the left and the top.
    constexpr int kStrip = 10;
    EXPECT_EQ(InkDifferences(view, alone, kStrip, kStrip), 0);
}

// The Power view with power data (the reference power taken as it stands) at its default size:
// the plot keeps the width of the table's column (three of its margins of five widest label
// characters), the table stands inside the view, and its last row, Phi, is there whole.
TEST(ReadableText, PowerChartKeepsItsWidthAndEveryRowOfItsTable)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.Expect(ProgramSession::Answer::Button("OK"));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Reference Power..."}));
    ASSERT_TRUE(session.ClickToolButton(ID_NEW_POWER));
    ASSERT_EQ(session.Windows().size(), 2u);
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());

    // The plot's frame: the columns where green runs down a third of the view.
    const auto isGrid = [](QRgb pixel) { return IsGreenInk(pixel) && qRed(pixel) < 96 && qBlue(pixel) < 96; };
    const std::vector<int> frameColumns = ColumnsWithStrokesOver(view, view.height() / 3, isGrid);
    ASSERT_GE(frameColumns.size(), 2u) << "no plot frame";
    const int plotLeft = frameColumns.front();
    const int plotRight = frameColumns.back();
    LOGFONT labelFont{};
    labelFont.lfHeight = 10;
    labelFont.lfWeight = FW_BOLD;
    std::strcpy(labelFont.lfFaceName, "Small Fonts");
    const auto label = ResolveFont(labelFont);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(plotRight - plotLeft, 3 * 5 * label->metrics.tmMaxCharWidth);

    int tableRight = -1;
    for (int x = plotRight + 2; x < view.width(); ++x) {
        if (TallestStroke(view, QRect(x, 0, 1, view.height()), isGrid) > 0) {
            tableRight = x;
        }
    }
    EXPECT_LT(tableRight, view.width() - 2) << "the table runs off the view";
    const QImage phi = DrawnAlone("Arial", 15, QStringLiteral("Phi"));
    ASSERT_FALSE(phi.isNull());
    EXPECT_TRUE(StandsWholeIn(view, QRect(plotRight, view.height() / 2, view.width(), view.height()), phi));
}

} // namespace
