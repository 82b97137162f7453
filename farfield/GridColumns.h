#pragma once

#include "farfield/WorkArray.h"

#include <cstddef>

namespace dravenor {

// The single-precision 2 pi of the far-field grid.
constexpr float kTwoPi = 6.2831855f;

// A grid of nPhi azimuth rows by nTheta polar columns can be computed on when it has at least two
// of each and its arrays exist.
inline bool IsUsableGrid(unsigned nPhi, unsigned nTheta, const void* theta, const void* data)
{
    return nPhi >= 2 && nTheta >= 2 && theta != nullptr && data != nullptr;
}

inline std::size_t GridPoints(unsigned nPhi, unsigned nTheta)
{
    return static_cast<std::size_t>(nPhi) * nTheta;
}

// Azimuth step between grid rows, kept in single precision.
inline float AzimuthStep(unsigned nPhi)
{
    return kTwoPi / static_cast<float>(nPhi - 1);
}

// What each polar column contributes to the quadrature: sin and cos of its angle (single
// precision), its trapezoid width and the solid-angle factor width * sin (single precision).
class GridColumns {
public:
    GridColumns(const float* theta, unsigned nTheta);

    float Sin(std::size_t i) const { return sin_[i]; }
    float Cos(std::size_t i) const { return cos_[i]; }
    double Width(std::size_t i) const { return width_[i]; }
    float SolidAngleFactor(std::size_t i) const { return factor_[i]; }
    const float* Sines() const { return sin_.data(); }
    const float* Cosines() const { return cos_.data(); }
    const float* SolidAngleFactors() const { return factor_.data(); }

private:
    WorkArray<float> sin_;
    WorkArray<float> cos_;
    WorkArray<double> width_;
    WorkArray<float> factor_;
};

} // namespace dravenor
