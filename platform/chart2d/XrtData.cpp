/*
 * Keeps all y values in one block, set after set, with a stride of the full capacity rather than
 * the points in use. Changing the points in use therefore moves no values and erases none. Element
 * access checks its indices first, then goes through Index.
 */
#include "chart2d/XrtData.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>

namespace {
constexpr double kHole = std::numeric_limits<double>::quiet_NaN();

// Set 2, point 3 at capacity 10 is element 23. Both factors are widened before multiplying, so the
// product is not limited to the range of int.
std::size_t Index(int set, int point, int capacity)
{
    return static_cast<std::size_t>(set) * static_cast<std::size_t>(capacity) + static_cast<std::size_t>(point);
}
} // namespace

// The arrays are sized from the clamped members, which works because sets_ and capacity_ are
// declared before them.
XrtData::XrtData(int sets, int capacity)
    : sets_(std::max(sets, 0)),
      capacity_(std::max(capacity, 0)),
      x_(static_cast<std::size_t>(capacity_), kHole),
      y_(Index(sets_, 0, capacity_), kHole)
{
}

void XrtData::SetPointsInUse(int count)
{
    pointsInUse_ = std::clamp(count, 0, capacity_);
}

double XrtData::X(int point) const
{
    return HasPoint(point) ? x_[static_cast<std::size_t>(point)] : kHole;
}

void XrtData::SetX(int point, double value)
{
    if (HasPoint(point)) {
        x_[static_cast<std::size_t>(point)] = value;
    }
}

double XrtData::Y(int set, int point) const
{
    return HasSet(set) && HasPoint(point) ? y_[Index(set, point, capacity_)] : kHole;
}

void XrtData::SetY(int set, int point, double value)
{
    if (HasSet(set) && HasPoint(point)) {
        y_[Index(set, point, capacity_)] = value;
    }
}

void XrtData::FillSet(int set, double value)
{
    if (HasSet(set)) {
        const auto first = y_.begin() + static_cast<std::ptrdiff_t>(Index(set, 0, capacity_));
        std::fill(first, first + capacity_, value);
    }
}

void XrtData::CopyPointsFrom(const XrtData& source, int sets)
{
    // The strides may differ: copying from capacity 8 to 5 takes five points per set, with set 1
    // read from element 8 and written to element 5. Values beyond the copied part keep their old
    // contents.
    const int points = std::min(capacity_, source.capacity_);
    const int copiedSets = std::clamp(sets, 0, std::min(sets_, source.sets_));
    std::copy_n(source.x_.begin(), points, x_.begin());
    for (int set = 0; set < copiedSets; ++set) {
        std::copy_n(source.y_.begin() + static_cast<std::ptrdiff_t>(Index(set, 0, source.capacity_)), points,
                    y_.begin() + static_cast<std::ptrdiff_t>(Index(set, 0, capacity_)));
    }
    SetPointsInUse(source.pointsInUse_);
}

std::shared_ptr<XrtData> XrtMakeData(int sets, int points)
{
    if (sets < 1 || points < 1) {
        return nullptr;
    }
    try {
        return std::make_shared<XrtData>(sets, points);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}
