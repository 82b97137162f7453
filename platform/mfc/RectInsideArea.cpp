/*
 * Fits the horizontal and vertical extents separately by the same rule.
 */
#include "mfc/RectInsideArea.h"

#include <algorithm>

namespace {

struct Extent {
    LONG start;
    LONG end;
};

// For 90 to 130 in an area of 100, the length 40 fits and the start moves back to 60, giving 60 to
// 100. Widening comes before the subtraction, which could overflow a LONG.
Extent FitExtent(LONG start, LONG end, LONG area)
{
    const long long limit = std::max<LONG>(area, 0);
    const long long length = std::clamp<long long>(static_cast<long long>(end) - start, 0, limit);
    const long long placed = std::clamp<long long>(start, 0, limit - length);
    return Extent{static_cast<LONG>(placed), static_cast<LONG>(placed + length)};
}

} // namespace

RECT FitRectInsideArea(const RECT& rect, LONG areaWidth, LONG areaHeight)
{
    const Extent x = FitExtent(rect.left, rect.right, areaWidth);
    const Extent y = FitExtent(rect.top, rect.bottom, areaHeight);
    return RECT{x.start, y.start, x.end, y.end};
}
