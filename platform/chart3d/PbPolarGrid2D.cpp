/*
 * Stores a polar grid as one array of radii and one of angles, and computes each node's plane
 * position on demand.
 */
#include "chart3d/PbPolarGrid2D.h"

#include <cmath>
#include <cstddef>

void PbPolarGrid2D::setGeometry(std::int32_t numR, std::int32_t numT, const float* radii, const float* angles)
{
    const bool valid = numR > 0 && numT > 0 && radii != nullptr && angles != nullptr;
    setShape(valid ? numR : 0, valid ? numT : 0);
    // Rejected input makes both ends of the range equal, which empties the array without reading
    // it.
    radii_.assign(radii, valid ? radii + numR : radii);
    angles_.assign(angles, valid ? angles + numT : angles);
    contentChanged();
}

SbVec2f PbPolarGrid2D::nodePosition(std::int32_t row, std::int32_t column) const
{
    const float r = radii_[static_cast<std::size_t>(row)];
    const float t = angles_[static_cast<std::size_t>(column)];
    return SbVec2f(r * std::cos(t), r * std::sin(t));
}
