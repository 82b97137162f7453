#pragma once

#include "chart3d/PbGrid2D.h"

#include <vector>

// A polar grid: rows are radii, columns are angles (radians); node (j, k) lies at
// (R[j]·cos T[k], R[j]·sin T[k]). A ring at radius 0 gives degenerate cells.
class PbPolarGrid2D : public PbGrid2D {
public:
    void setGeometry(std::int32_t numR, std::int32_t numT, const float* radii, const float* angles) override;
    SbVec2f nodePosition(std::int32_t row, std::int32_t column) const override;

private:
    std::vector<float> radii_;
    std::vector<float> angles_;
};
