/*
 * Finds lines and curves in a picture by exact colour match, ignoring alpha. LinesAcross and
 * LinesDown count matching pixels per row or column and compare the count with a share of the
 * length. WidthAtHalfHeight first asks TopRowOf for the peak, then measures the rows below it.
 */
#include "acceptance/PlotProbe.h"

#include <algorithm>

namespace PlotProbe {

namespace {

bool Is(QRgb pixel, QRgb colour)
{
    return (pixel & 0xFFFFFFu) == (colour & 0xFFFFFFu);
}

const QRgb* Row(const QImage& picture, int y)
{
    // Reading a row as QRgb needs a picture with 32 bits to a pixel.
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

} // namespace

std::vector<int> LinesAcross(const QImage& picture, const std::vector<QRgb>& colours, double share)
{
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = Row(picture, y);
        const auto count = std::count_if(line, line + picture.width(), [&colours](QRgb pixel) {
            return std::any_of(colours.begin(), colours.end(), [pixel](QRgb colour) { return Is(pixel, colour); });
        });
        if (static_cast<double>(count) >= share * picture.width()) {
            rows.push_back(y);
        }
    }
    return rows;
}

std::vector<int> LinesDown(const QImage& picture, QRgb colour, double share)
{
    std::vector<int> columns;
    for (int x = 0; x < picture.width(); ++x) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            count += Is(picture.pixel(x, y), colour) ? 1 : 0;
        }
        if (static_cast<double>(count) >= share * picture.height()) {
            columns.push_back(x);
        }
    }
    return columns;
}

std::optional<int> TopRowOf(const QImage& picture, QRgb colour, int from, int to)
{
    // The range is clipped to the picture and includes both ends.
    for (int y = std::max(from, 0); y <= std::min(to, picture.height() - 1); ++y) {
        const QRgb* line = Row(picture, y);
        if (std::any_of(line, line + picture.width(), [colour](QRgb pixel) { return Is(pixel, colour); })) {
            return y;
        }
    }
    return std::nullopt;
}

int WidthAtHalfHeight(const QImage& picture, QRgb colour, int panelTop, int base)
{
    // Stopping two rows short of the base keeps the zero line, and the row above it, from passing
    // for a curve.
    const std::optional<int> top = TopRowOf(picture, colour, panelTop, base - 2);
    if (!top) {
        return 0;
    }
    // With the top at row 20 and the base at 100, half is 60, and rows 20 to 60 are scanned.
    const int half = (*top + base) / 2;
    int left = picture.width();
    int right = -1;
    // The outermost columns over all these rows count, so a gap between two peaks is part of the
    // width.
    for (int y = *top; y <= half; ++y) {
        const QRgb* line = Row(picture, y);
        for (int x = 0; x < picture.width(); ++x) {
            if (Is(line[x], colour)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

} // namespace PlotProbe
