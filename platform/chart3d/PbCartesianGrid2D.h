#pragma once

#include "chart3d/PbGrid2D.h"

#include <vector>

// A curvilinear grid: every node has its own coordinates, X[i·numY + k] and Y[i·numY + k].
class PbCartesianGrid2D : public PbGrid2D {
public:
    void setGeometry(std::int32_t numX, std::int32_t numY, const float* x, const float* y) override;
    SbVec2f nodePosition(std::int32_t row, std::int32_t column) const override;
    void nodePoints(const float* heights, SbVec3f* points) const override;

private:
    std::vector<float> x_;
    std::vector<float> y_;
};
