/*
 * Derives two scale factors from a font once, at construction, and multiplies dialog units by
 * them, rounding to whole pixels only at the end.
 */
#include "mfc/DialogUnits.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace {

constexpr int kHorizontalUnitsPerAverage = 4;
constexpr int kVerticalUnitsPerHeight = 8;

double AverageCharacterWidth(const QFontMetricsF& metrics)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return metrics.horizontalAdvance(alphabet) / alphabet.size();
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    pixelsPerUnitX_ = AverageCharacterWidth(QFontMetricsF(font)) / kHorizontalUnitsPerAverage;
    pixelsPerUnitY_ = static_cast<double>(QFontMetrics(font).height()) / kVerticalUnitsPerHeight;
}

int DialogUnits::ToPixelsX(int units) const
{
    return static_cast<int>(std::lround(units * pixelsPerUnitX_));
}

int DialogUnits::ToPixelsY(int units) const
{
    return static_cast<int>(std::lround(units * pixelsPerUnitY_));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    // The size is the difference of two rounded edges, so that controls which touch in units also
    // touch in pixels. At 1.5 pixels a unit, x 1 and cx 1 give edges 2 and 3 and width 1, though
    // 1.5 alone would round to 2.
    return {left, top, ToPixelsX(x + cx) - left, ToPixelsY(y + cy) - top};
}
