// Text in the windows is large enough to read, and texts stand clear of each other.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "text/FontMapping.h"
#include "mfc/CWnd.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

// The text drawn alone in green on black, in the font the logical font maps to, at the screen's
// ratio of device pixels to logical ones.
QImage DrawnAlone(const char* face, LONG height, const QString& text, int ratio = 1)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, face);
    const auto font = ResolveFont(logFont);
    if (font == nullptr) {
        return {};
    }
    QImage alone(QFontMetrics(font->font).horizontalAdvance(text) * ratio, font->metrics.tmHeight * ratio,
                 QImage::Format_RGB32);
    alone.setDevicePixelRatio(ratio);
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

// Where the text stands whole in the region, with nothing else inside its box: its top left.
std::optional<QPoint> WhereWhole(const QImage& view, const QRect& region, const QImage& alone)
{
    const QRect inside = region.intersected(view.rect());
    for (int top = inside.top(); top + alone.height() <= inside.bottom() + 1; ++top) {
        for (int left = inside.left(); left + alone.width() <= inside.right() + 1; ++left) {
            if (InkDifferences(view, alone, left, top) == 0) {
                return QPoint(left, top);
            }
        }
    }
    return std::nullopt;
}

bool StandsWholeIn(const QImage& view, const QRect& region, const QImage& alone)
{
    return WhereWhole(view, region, alone).has_value();
}

// The text with black columns either side, so that it is found only apart from other text: "0°"
// alone, not inside "30°".
QImage Apart(const QImage& alone, int border)
{
    QImage apart(alone.size() + QSize(2 * border, 0), QImage::Format_RGB32);
    apart.fill(Qt::black);
    QPainter(&apart).drawImage(border, 0, alone.copy());
    return apart;
}

// The sample with its Rectangular window, and a second window opened by its key.
void OpenBesideTheSample(ProgramSession& session, const char* key)
{
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(key);
    ASSERT_EQ(session.Windows().size(), 2u);
}

// The second window's view, opened by its key beside the sample's, once the program settled.
void ViewBesideTheSample(ProgramSession& session, const char* key, QImage& view)
{
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, key));
    session.Settle();
    view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());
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

// How many columns of the region hold ink: a label's letters fill many, a line one.
template <typename IsInk>
int InkColumns(const QImage& image, const QRect& region, IsInk isInk)
{
    int columns = 0;
    for (int x = region.left(); x <= region.right(); ++x) {
        for (int y = region.top(); y <= region.bottom(); ++y) {
            if (isInk(image.pixel(x, y))) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// The columns and rows that hold a pixel of the map's lowest band right of `from`.
QRect MapExtentRightOf(const QImage& view, int from)
{
    QRect extent;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = from; x < view.width(); ++x) {
            if (QColor(view.pixel(x, y)) == QColor(94, 0, 94)) {
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    return extent;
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
    const auto isInk = [](QRgb pixel) { return qGray(pixel) > 128; };
    const QRect aboveTheMap(view.width() / 3, 0, view.width() / 3, TopOfTheMap(view));
    EXPECT_GE(TallestStroke(view, aboveTheMap, isInk), 9);
    // The 180° label stands above the disc's centre, beside the legend's title, at every density
    // (clear of the rim and the axis's end just above it).
    const QRect map = MapExtentRightOf(view, LegendBorderRight(view) + 1);
    const int centre = map.right() - map.height() / 2;
    const QRect aboveTheCentre(centre - view.width() / 40, 0, view.width() / 20, map.top() - view.height() / 40);
    EXPECT_GE(InkColumns(view, aboveTheCentre, isInk), aboveTheCentre.width() / 4) << "no label above the map's centre";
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

// The Topographic window made narrow: the legend keeps its place at the left, the map stands
// whole right of it (as wide as tall), and the legend's title stands inside its box.
TEST(ReadableText, TopographicInANarrowWindowKeepsTheMapAndTheTitleClearOfEachOther)
{
    ProgramSession session;
    QImage view;
    ASSERT_NO_FATAL_FAILURE(OpenTopographicBesideTheSample(session, view));
    QMdiSubWindow* frame = SubWindowOf(session, 1);
    ASSERT_NE(frame, nullptr);
    const int openingWidth = view.width();
    frame->resize(260, frame->height());
    QImage previous;
    ASSERT_TRUE(session.WaitUntil([&] {
        view = session.GrabView(1);
        const bool settled = view.width() < openingWidth && view == previous && LegendBorderRight(view) > 0;
        previous = view;
        return settled;
    })) << "the narrow picture never settled";

    const int border = LegendBorderRight(view);
    const QRect map = MapExtentRightOf(view, border + 1);
    ASSERT_FALSE(map.isEmpty()) << "no map right of the legend";
    EXPECT_GT(map.left(), border + 1) << "the legend covers the map's left";
    EXPECT_NEAR(map.width(), map.height(), 3) << "the map's disc is cut";

    // The title's rows: from the top to the first label, which starts below them.
    const auto isInk = [](QRgb pixel) { return qGray(pixel) > 128; };
    int titleBottom = 0;
    while (titleBottom < view.height() && TallestStroke(view, QRect(0, titleBottom, border, 1), isInk) == 0) {
        ++titleBottom;
    }
    while (titleBottom < view.height() && TallestStroke(view, QRect(0, titleBottom, border, 1), isInk) > 0) {
        ++titleBottom;
    }
    ASSERT_LT(titleBottom, view.height() / 4) << "no title at the legend's top";
    EXPECT_EQ(TallestStroke(view, QRect(border + 1, 0, 12, titleBottom), isInk), 0) << "the title runs out of its box";
}

TEST(ReadableText, BeamStatisticsHeadingsHaveCapitalsAtLeastNinePixelsTall)
{
    ProgramSession session;
    QImage view;
    ASSERT_NO_FATAL_FAILURE(ViewBesideTheSample(session, "F7", view));
    // "Parameter" heads the first column at the list's top left; its P is the tallest stroke.
    EXPECT_GE(TallestDarkStroke(view, QRect(0, 0, 60, 40)), 9);
}

// The Polar view at its default size: the caption of the upper half is drawn whole, with
// nothing written over it (the azimuth goes on a line of its own when both do not fit).
TEST(ReadableText, PolarCaptionStandsWholeAtTheDefaultSize)
{
    ProgramSession session;
    QImage view;
    ASSERT_NO_FATAL_FAILURE(ViewBesideTheSample(session, "F3", view));

    const QImage alone = DrawnAlone("Arial", 15, QStringLiteral("Amplitude (Relative units)"));
    ASSERT_FALSE(alone.isNull());
    // The plot starts after the view's strips of 10 pixels at the left and the top.
    constexpr int kStrip = 10;
    EXPECT_EQ(InkDifferences(view, alone, kStrip, kStrip), 0);
}

// Reads the reference power the dialog shows, then takes it with OK.
ProgramSession::Answer TakeTheReferencePower(double& power)
{
    return {"read the reference power and take it", [&power](QWidget& modal) {
                for (auto* edit : modal.findChildren<QLineEdit*>()) {
                    const CWnd* control = CWnd::FromWidget(edit);
                    if (control != nullptr && control->GetDlgCtrlID() == IDC_REFERENCE_POWER) {
                        power = edit->text().toDouble();
                    }
                }
                for (auto* button : modal.findChildren<QAbstractButton*>()) {
                    if (button->text() == "OK") {
                        button->click();
                        return true;
                    }
                }
                return false;
            }};
}

// The sample with a Power window beside its own, with power data (the reference power taken as
// it stands, and told).
void OpenPowerBesideTheSample(ProgramSession& session, double& referencePower)
{
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.Expect(TakeTheReferencePower(referencePower));
    ASSERT_TRUE(session.ChooseMenu({"Data Collection", "Reference Power..."}));
    ASSERT_TRUE(session.ClickToolButton(ID_NEW_POWER));
    ASSERT_EQ(session.Windows().size(), 2u);
}

void OpenPowerBesideTheSample(ProgramSession& session)
{
    double referencePower = 0.0;
    OpenPowerBesideTheSample(session, referencePower);
}

bool IsPowerGrid(QRgb pixel)
{
    return IsGreenInk(pixel) && qRed(pixel) < 96 && qBlue(pixel) < 96;
}

// The columns of the Power plot's frame and grid: where green runs down a third of the view.
std::vector<int> PowerGridColumns(const QImage& view)
{
    return ColumnsWithStrokesOver(view, view.height() / 3, IsPowerGrid);
}

// Checks the Power view (window 1) at its opening size and again after Window > Tile.
void AtOpeningAndTiled(ProgramSession& session, const std::function<void(const QImage& view, const char* size)>& check)
{
    for (const bool tiled : {false, true}) {
        if (tiled) {
            ASSERT_TRUE(session.ChooseMenu({"Window", "Tile"}));
        }
        session.Settle();
        const QImage view = session.GrabView(1);
        ASSERT_FALSE(view.isNull());
        check(view, tiled ? "tiled" : "at its opening size");
    }
}

// The Power view with power data (the reference power taken as it stands), at its default size
// and tiled beside the sample's window: the angle scale is labelled up to 90° at the plot's right
// edge, and the axis name stands whole beside it or inside the plot's corner.
TEST(ReadableText, PowerLabelsEveryAngleUpToNinetyAndItsAxisNameWhole)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenPowerBesideTheSample(session));
    const QImage ninety = DrawnAlone("Small Fonts", 10, QStringLiteral("90\u00b0"));
    const QImage theta = DrawnAlone("Arial", 15, QStringLiteral("Theta"));
    ASSERT_FALSE(ninety.isNull() || theta.isNull());
    AtOpeningAndTiled(session, [&](const QImage& view, const char* size) {
        const std::vector<int> frameColumns = PowerGridColumns(view);
        ASSERT_GE(frameColumns.size(), 2u) << "no plot frame";
        const int plotRight = frameColumns.back();
        const QRect corner(plotRight - 4 * theta.width(), view.height() / 2, 8 * theta.width(), view.height() / 2);
        EXPECT_TRUE(StandsWholeIn(view, corner, ninety)) << size;
        EXPECT_TRUE(StandsWholeIn(view, corner, theta)) << size;
    });
}

// The Power view with power data (the reference power taken as it stands) at its default size:
// the plot keeps the width of the table's column (three of its margins of five widest label
// characters), the table stands inside the view, and its last row, Phi, is there whole.
TEST(ReadableText, PowerChartKeepsItsWidthAndEveryRowOfItsTable)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenPowerBesideTheSample(session));
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());

    const std::vector<int> frameColumns = PowerGridColumns(view);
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
        if (TallestStroke(view, QRect(x, 0, 1, view.height()), IsPowerGrid) > 0) {
            tableRight = x;
        }
    }
    EXPECT_LT(tableRight, view.width() - 2) << "the table runs off the view";
    const QImage phi = DrawnAlone("Arial", 15, QStringLiteral("Phi"));
    ASSERT_FALSE(phi.isNull());
    EXPECT_TRUE(StandsWholeIn(view, QRect(plotRight, view.height() / 2, view.width(), view.height()), phi));
}

// The Power view with power data at its opening size and tiled beside the sample's window, at
// the screen's density: the reference power's label at the dotted line stands whole left of the
// plot with no scale label over it, and the table's last row, Phi, stands whole right of it.
TEST(ReadableText, PowerReferenceLabelAndLastRowStandWholeAtOpeningAndTiled)
{
    ProgramSession session;
    double referencePower = 0.0;
    ASSERT_NO_FATAL_FAILURE(OpenPowerBesideTheSample(session, referencePower));
    ASSERT_GT(referencePower, 0.0);
    char reference[32];
    std::snprintf(reference, sizeof reference, "%.3f", referencePower);
    AtOpeningAndTiled(session, [&](const QImage& view, const char* size) {
        const int ratio = view.width() / session.Windows().at(1).view->width();
        const QImage label = DrawnAlone("Small Fonts", 10, QString::fromLatin1(reference), ratio);
        const QImage phi = DrawnAlone("Arial", 15, QStringLiteral("Phi"), ratio);
        ASSERT_FALSE(label.isNull() || phi.isNull());
        const std::vector<int> frameColumns = PowerGridColumns(view);
        ASSERT_GE(frameColumns.size(), 2u) << "no plot frame";
        EXPECT_TRUE(StandsWholeIn(view, QRect(0, 0, frameColumns.front(), view.height()), label)) << reference << " " << size;
        EXPECT_TRUE(StandsWholeIn(view, QRect(frameColumns.back(), view.height() / 2, view.width(), view.height()), phi))
            << size;
    });
}

// The Polar view at its opening size: the upright spokes are labelled, and the rings' labels read
// evenly from the rim to the centre's 0, alike on both sides.
TEST(ReadableText, PolarLabelsItsUprightSpokesAndItsRingsEvenlyOnBothSides)
{
    ProgramSession session;
    QImage view;
    ASSERT_NO_FATAL_FAILURE(ViewBesideTheSample(session, "F3", view));
    constexpr int kBorder = 2;
    const auto labelAlone = [](const char* text) {
        return Apart(DrawnAlone("Small Fonts", 10, QString::fromUtf8(text)), kBorder);
    };
    const QImage upright = labelAlone("0\u00b0");
    const std::optional<QPoint> up = WhereWhole(view, view.rect(), upright);
    ASSERT_TRUE(up.has_value()) << "no 0\u00b0 label";
    EXPECT_TRUE(StandsWholeIn(view, QRect(0, 0, view.width(), view.height() / 2), labelAlone("30\u00b0")));

    const int cx = up->x() + upright.width() / 2;
    const QImage centre = labelAlone("0");
    const std::optional<QPoint> zero = WhereWhole(view, QRect(cx - centre.width(), 0, 2 * centre.width(), view.height()), centre);
    ASSERT_TRUE(zero.has_value()) << "no 0 at the centre";
    const QRect row(0, zero->y(), view.width(), centre.height());
    std::set<int> tenthsLeft;
    std::set<int> tenthsRight{0};
    for (int tenths = 2; tenths <= 10; tenths += 2) {
        const QImage ring = labelAlone(tenths == 10 ? "1.0" : ("0." + std::to_string(tenths)).c_str());
        if (StandsWholeIn(view, row.intersected(QRect(0, 0, cx, view.height())), ring)) {
            tenthsLeft.insert(tenths);
        }
        if (StandsWholeIn(view, row.intersected(QRect(cx, 0, view.width(), view.height())), ring)) {
            tenthsRight.insert(tenths);
        }
    }
    tenthsLeft.insert(0);
    EXPECT_EQ(tenthsLeft, tenthsRight) << "a ring labelled on one side only";
    EXPECT_EQ(tenthsRight.count(10), 1u) << "the full scale is not labelled";
    std::set<int> steps;
    for (auto low = tenthsRight.begin(), high = std::next(low); high != tenthsRight.end(); ++low, ++high) {
        steps.insert(*high - *low);
    }
    EXPECT_EQ(steps.size(), 1u) << "uneven ring labels";
}

} // namespace
