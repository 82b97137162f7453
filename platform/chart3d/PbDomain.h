#pragma once

#include <algorithm>

// The rectangle of world coordinates a 2D chart occupies; kits derive their relative sizes
// (tick lengths) from it.
class PbDomain {
public:
    PbDomain() = default;
    PbDomain(float xMin, float yMin, float xMax, float yMax) : xMin_(xMin), yMin_(yMin), xMax_(xMax), yMax_(yMax) {}

    float xMin() const { return xMin_; }
    float yMin() const { return yMin_; }
    float xMax() const { return xMax_; }
    float yMax() const { return yMax_; }
    float largestExtent() const { return std::max(xMax_ - xMin_, yMax_ - yMin_); }

private:
    float xMin_ = -1.0f;
    float yMin_ = -1.0f;
    float xMax_ = 1.0f;
    float yMax_ = 1.0f;
};
