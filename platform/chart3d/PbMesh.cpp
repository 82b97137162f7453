/*
 * Holds the shape of a mesh and its numbered values sets, whose length is tied to that shape. The
 * shape must therefore be set before values are added, and setting it again discards them.
 */
#include "chart3d/PbMesh.h"

#include <cstddef>

void PbMesh::addValuesSet(std::int32_t index, const float* values)
{
    if (index < 0 || values == nullptr) {
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    // Skipped indices become empty sets, which valuesSet reports as null: adding set 2 first
    // leaves 0 and 1 empty. Growing the list invalidates pointers that valuesSet returned earlier.
    if (valuesSets_.size() <= slot) {
        valuesSets_.resize(slot + 1);
    }
    valuesSets_[slot].assign(values, values + nodeCount());
    contentChanged();
}

const std::vector<float>* PbMesh::valuesSet(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= valuesSets_.size()) {
        return nullptr;
    }
    const auto& set = valuesSets_[static_cast<std::size_t>(index)];
    return set.size() == static_cast<std::size_t>(nodeCount()) && !set.empty() ? &set : nullptr;
}

void PbMesh::nodePoints(const float* heights, SbVec3f* points) const
{
    for (std::int32_t row = 0; row < rows_; ++row) {
        for (std::int32_t column = 0; column < columns_; ++column) {
            const auto node = static_cast<std::size_t>(row * columns_ + column);
            const SbVec2f xy = nodePosition(row, column);
            points[node].setValue(xy[0], xy[1], heights != nullptr ? heights[node] : 0.0f);
        }
    }
}

// Does not notify the kits; the derived class calls contentChanged once its geometry is in place
// too.
void PbMesh::setShape(std::int32_t rows, std::int32_t columns)
{
    const bool valid = rows > 0 && columns > 0;
    rows_ = valid ? rows : 0;
    columns_ = valid ? columns : 0;
    valuesSets_.clear();
}
