/*
 * Stores a grid's node coordinates in two arrays indexed by row · columns + column. Invalid input
 * to setGeometry leaves an empty grid.
 */
#include "chart3d/PbCartesianGrid2D.h"

#include <cstddef>

void PbCartesianGrid2D::setGeometry(std::int32_t numX, std::int32_t numY, const float* x, const float* y)
{
    const bool valid = numX > 0 && numY > 0 && x != nullptr && y != nullptr;
    // Comes first because nodeCount depends on it; it also drops the values sets, so they must be
    // added again after new geometry.
    setShape(valid ? numX : 0, valid ? numY : 0);
    const std::size_t count = static_cast<std::size_t>(nodeCount());
    x_.assign(x, valid ? x + count : x);
    y_.assign(y, valid ? y + count : y);
    contentChanged();
}

void PbCartesianGrid2D::nodePoints(const float* heights, SbVec3f* points) const
{
    for (std::size_t node = 0; node < x_.size(); ++node) {
        points[node].setValue(x_[node], y_[node], heights != nullptr ? heights[node] : 0.0f);
    }
}

SbVec2f PbCartesianGrid2D::nodePosition(std::int32_t row, std::int32_t column) const
{
    // Row and column must lie inside the grid; nothing checks them here.
    const auto index = static_cast<std::size_t>(row * columnCount() + column);
    return SbVec2f(x_[index], y_[index]);
}
