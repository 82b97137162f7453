#pragma once

#include "chart3d/PbBase.h"

#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec3f.h>

#include <cstdint>
#include <vector>

// A structured mesh of rows × columns nodes (node index row · columns + column) that carries
// numbered sets of values, one value per node. Cells are the quadrilaterals between neighbouring
// rows and columns; they may be degenerate (two or more corners at one point).
class PbMesh : public PbBase {
public:
    // Copies `values` (one per node) as values set `index`; a negative index is refused.
    void addValuesSet(std::int32_t index, const float* values);
    // Null when the set does not exist.
    const std::vector<float>* valuesSet(std::int32_t index) const;

    std::int32_t rowCount() const { return rows_; }
    std::int32_t columnCount() const { return columns_; }
    std::int32_t nodeCount() const { return rows_ * columns_; }
    virtual SbVec2f nodePosition(std::int32_t row, std::int32_t column) const = 0;
    // Every node as a point at its position, raised to its value in `heights` (one per node) or
    // at z = 0 when there are none.
    virtual void nodePoints(const float* heights, SbVec3f* points) const;

protected:
    // A new shape drops the values sets of the old one.
    void setShape(std::int32_t rows, std::int32_t columns);

private:
    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::vector<std::vector<float>> valuesSets_;
};
