#pragma once

#include <QImage>
#include <QRgb>
#include <optional>
#include <vector>

// What a profile plot puts on the screen, read from a grab of its window: the grid lines that run
// across a panel and the curve drawn in the data colour.
namespace PlotProbe {

// The rows, top to bottom, where at least `share` of the pixels have one of `colours`: a grid line
// stays one where the curve runs along it.
std::vector<int> LinesAcross(const QImage& picture, const std::vector<QRgb>& colours, double share = 0.5);

// The columns, left to right, where at least `share` of the pixels have `colour`.
std::vector<int> LinesDown(const QImage& picture, QRgb colour, double share = 0.5);

// The highest row in [from, to] that holds a pixel of `colour`.
std::optional<int> TopRowOf(const QImage& picture, QRgb colour, int from, int to);

// The width in pixels of the curve in `colour` above the middle between its top and the panel's
// zero line `base`: its width at half its height. 0 when no curve stands above the line.
int WidthAtHalfHeight(const QImage& picture, QRgb colour, int panelTop, int base);

} // namespace PlotProbe
