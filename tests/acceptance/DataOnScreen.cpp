#include "acceptance/DataOnScreen.h"

#include "acceptance/ProgramSession.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QPlainTextEdit>
#include <QRect>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace DataOnScreen {

namespace {

constexpr QRgb kProfileData = qRgb(255, 255, 255);
constexpr QRgb kPlotText = qRgb(0, 255, 0);
constexpr QRgb kLegendBands[] = {qRgb(255, 0, 0), qRgb(255, 255, 0),  qRgb(128, 255, 0), qRgb(0, 164, 0),
                                 qRgb(0, 0, 255), qRgb(157, 60, 255), qRgb(198, 0, 198), qRgb(94, 0, 94)};

bool SameColour(QRgb pixel, QRgb colour)
{
    return (pixel & 0xFFFFFFu) == (colour & 0xFFFFFFu);
}

// The highest pixel of a colour: the peak of a curve drawn in it.
std::optional<QPoint> HighestOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (SameColour(line[x], colour)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

int CountIn(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& matches)
{
    return CountOf(image.copy(area.intersected(image.rect())), matches);
}

// An area of the view, in the pixels of its picture: on a screen of higher density the picture
// holds more pixels than the view has logical ones.
QRect OnThePicture(const QRect& area, const QImage& picture, const QWidget& view)
{
    return Pixels::Scaled(area, view.width() > 0 ? static_cast<qreal>(picture.width()) / view.width() : 1.0);
}

bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The curve of a profile in the data colour across the plot, its peak (the far field's axis) in
// the middle third of the width and the upper half of the height.
std::string MissingProfileCurve(const QImage& picture)
{
    if (CountColour(picture, kProfileData) < picture.width() / 3) {
        return "no curve in the data colour";
    }
    const QPoint peak = *HighestOf(picture, kProfileData);
    if (peak.x() < picture.width() / 3 || peak.x() > picture.width() * 2 / 3 || peak.y() > picture.height() / 2) {
        return "the curve's peak is not where the data's is";
    }
    return {};
}

// The lobes of a polar profile in the data colour, the peak on the axis of the highest lobe: in
// the middle of its width.
std::string MissingPolarLobe(const QImage& picture)
{
    const std::optional<QPoint> peak = HighestOf(picture, kProfileData);
    if (!peak || CountColour(picture, kProfileData) < 100) {
        return "no lobe in the data colour";
    }
    const QImage band = picture.copy(0, peak->y(), picture.width(), picture.height() / 4);
    int left = band.width();
    int right = -1;
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            if (SameColour(band.pixel(x, y), kProfileData)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (std::abs(peak->x() - (left + right) / 2) > std::max(3, (right - left) / 5)) {
        return "the lobe's peak is not on its axis";
    }
    return {};
}

// A lit surface: shaded colours beside the legend's flat bands.
bool ShowsLitSurface(const QImage& image)
{
    const int lit = CountOf(image, [](QRgb pixel) {
        const bool band = std::any_of(std::begin(kLegendBands), std::end(kLegendBands),
                                      [pixel](QRgb each) { return SameColour(pixel, each); });
        return !band && QColor(pixel).saturation() > 100;
    });
    return lit > 500;
}

// The chart's title and angle grid in the text colour. The measurements of these cases give the
// chart no power to draw: no curve and no table.
std::string MissingPowerChart(const QImage& picture)
{
    if (CountColour(picture, kPlotText) < 1000) {
        return "no chart";
    }
    return {};
}

// The chart's white plot ground; no samples are taken from a measurement read from a file.
std::string MissingTimeChart(const QImage& picture)
{
    if (CountColour(picture, qRgb(255, 255, 255)) < picture.width() * picture.height() / 5) {
        return "no chart";
    }
    return {};
}

// The first row's value in its cell, as a number and in ink on the screen; no rows before the
// first sample.
std::string MissingStatistics(const QImage& picture, const QWidget& view)
{
    const auto* table = view.findChild<QTreeView*>();
    if (table == nullptr || table->model() == nullptr) {
        return "no table of statistics";
    }
    if (table->model()->rowCount() == 0) {
        return {};
    }
    const QModelIndex value = table->model()->index(0, 1);
    bool number = false;
    table->model()->data(value).toString().toDouble(&number);
    if (!number) {
        return "the first row's value is not a number: " + table->model()->data(value).toString().toStdString();
    }
    const QRect cell = table->visualRect(value).translated(table->viewport()->mapTo(&view, QPoint(0, 0)));
    if (CountIn(picture, OnThePicture(cell, picture, view), IsInk) < 10) {
        return "the first row's value does not show";
    }
    return {};
}

// The note in the edit and in ink on its first line; a blank page for no note.
std::string MissingNote(const QImage& picture, const QWidget& view, const std::string& note)
{
    const auto* edit = view.findChild<QPlainTextEdit*>();
    if (edit == nullptr) {
        return "no text";
    }
    if (edit->toPlainText().toStdString() != note) {
        return "the text is \"" + edit->toPlainText().toStdString() + "\", not \"" + note + "\"";
    }
    const QRect firstLine = edit->viewport()->geometry().translated(edit->mapTo(&view, QPoint(0, 0)));
    const QRect firstLineArea(firstLine.topLeft(), QSize(firstLine.width(), edit->fontMetrics().height() + 4));
    const int ink = CountIn(picture, OnThePicture(firstLineArea, picture, view), IsInk);
    if (note.empty() ? ink != 0 : ink < 2 * static_cast<int>(note.size())) {
        return "the page does not show the text";
    }
    return {};
}

} // namespace

int CountOf(const QImage& image, const std::function<bool(QRgb)>& matches)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += matches(line[x]) ? 1 : 0;
        }
    }
    return count;
}

int CountColour(const QImage& image, QRgb colour)
{
    return CountOf(image, [colour](QRgb pixel) { return SameColour(pixel, colour); });
}

bool ShowsLegend(const QImage& image)
{
    for (const QRgb band : kLegendBands) {
        if (CountColour(image, band) < 100) {
            return false;
        }
    }
    return CountColour(image, qRgb(77, 77, 77)) > 1000;
}

bool ShowsPurpleSurface(const QImage& image)
{
    const int purple = CountOf(image, [](QRgb pixel) {
        return qRed(pixel) > 40 && qRed(pixel) == qBlue(pixel) && qGreen(pixel) < 20;
    });
    return purple > image.width() * image.height() / 10;
}

bool ShowsPolarSurface(const QImage& image)
{
    return CountColour(image, qRgb(255, 255, 255)) > 100 && CountColour(image, qRgb(153, 153, 153)) > 150 &&
           CountColour(image, qRgb(255, 0, 0)) == 0;
}

bool ShowsTopographicMap(const QImage& image)
{
    return CountColour(image, qRgb(94, 0, 94)) > image.width() * image.height() / 5;
}

std::string Missing(const ViewKind& kind, const QImage& picture, const QWidget& view, const std::string& note)
{
    if (picture.isNull()) {
        return "no picture";
    }
    switch (kind.command) {
    case ID_NEW_RECTANGULAR:
        return MissingProfileCurve(picture);
    case ID_NEW_POLAR:
        return MissingPolarLobe(picture);
    case ID_NEW_3D_POLAR:
        return ShowsPolarSurface(picture) ? std::string() : "no surface on its axes";
    case ID_NEW_3D_RECTANGULAR:
        return ShowsLegend(picture) && ShowsLitSurface(picture) ? std::string() : "no legend or no surface";
    case ID_NEW_TOPOGRAPHIC:
        return ShowsLegend(picture) && ShowsTopographicMap(picture) ? std::string() : "no legend or no map";
    case ID_NEW_BEAM_STATISTICS:
        return MissingStatistics(picture, view);
    case ID_NEW_TIME_STATISTICS:
        return MissingTimeChart(picture);
    case ID_NEW_POWER:
        return MissingPowerChart(picture);
    default:
        return MissingNote(picture, view, note);
    }
}

} // namespace DataOnScreen
