#pragma once

#include "chart3d/PbMesh.h"

#include <cstdint>

// A 2D grid mesh whose geometry is given by two coordinate arrays; the arrays are copied.
class PbGrid2D : public PbMesh {
public:
    virtual void setGeometry(std::int32_t numX, std::int32_t numY, const float* x, const float* y) = 0;
};
