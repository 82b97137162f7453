#pragma once

#include "farfield/WorkArray.h"

#include <cstddef>

// A row loop built twice, for AVX2 and for the baseline, the processor choosing at load time.
// Clang cannot clone function templates, so its builds (the fuzzer) keep the baseline only; nor
// do ThreadSanitizer builds, whose instrumented chooser would run before the sanitizer starts.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define DRAVENOR_WIDEST_SIMD
#else
#define DRAVENOR_WIDEST_SIMD __attribute__((target_clones("avx2", "default")))
#endif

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

// What each polar column contributes to the quadrature: sin and cos of its angle (rounded to
// single precision), its trapezoid width and the solid-angle factor width * sin (rounded to single
// precision). The rounded values are held as doubles, ready for the sums.
class GridColumns {
public:
    GridColumns(const float* theta, unsigned nTheta);

    double Sin(std::size_t i) const { return sin_[i]; }
    double Cos(std::size_t i) const { return cos_[i]; }
    double Width(std::size_t i) const { return width_[i]; }
    const double* Sines() const { return sin_.data(); }
    const double* Cosines() const { return cos_.data(); }
    const double* SolidAngleFactors() const { return factor_.data(); }

private:
    WorkArray<double> sin_;
    WorkArray<double> cos_;
    WorkArray<double> width_;
    WorkArray<double> factor_;
};

} // namespace dravenor
