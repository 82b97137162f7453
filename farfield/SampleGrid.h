#pragma once

#include "farfield/GridColumns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dravenor {

// Straight line through (x0, y0) and (x1, y1) taken at x; y0 where the two abscissae coincide.
inline float Interpolate(float x, float x0, float x1, float y0, float y1)
{
    if (x1 == x0) {
        return y0;
    }
    return y0 + (y1 - y0) / (x1 - x0) * (x - x0);
}

// The grid's value at (theta, phi), bilinear in theta and phi; 0 beyond the last polar column
// and for directions that are not numbers.
template <typename T>
float SampleGrid(float theta, float phi, const T* data, const float* thetaTable,
                 unsigned short nTheta, unsigned short nPhi)
{
    if (!(theta <= thetaTable[nTheta - 1]) || !std::isfinite(phi)) {
        return 0.0f;
    }
    const float* const columnEnd = thetaTable + nTheta;
    const std::size_t g = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lower_bound(thetaTable + 1, columnEnd, theta) - thetaTable));
    if (g >= nTheta) {
        return 0.0f;
    }
    const float rowsPerTurn = static_cast<float>(nPhi - 1);
    const float rowPosition = std::floor(rowsPerTurn * phi * 0.15915494f);
    const std::size_t q =
        static_cast<std::size_t>(std::clamp(rowPosition, 0.0f, static_cast<float>(nPhi - 2)));
    const auto sample = [&](std::size_t row, std::size_t column) {
        return static_cast<float>(data[row * nTheta + column]);
    };
    const float p0 = Interpolate(theta, thetaTable[g - 1], thetaTable[g], sample(q, g - 1),
                                 sample(q, g));
    const float p1 = Interpolate(theta, thetaTable[g - 1], thetaTable[g], sample(q + 1, g - 1),
                                 sample(q + 1, g));
    const float phi0 = static_cast<float>(q) * kTwoPi / rowsPerTurn;
    const float phi1 = static_cast<float>(q + 1) * kTwoPi / rowsPerTurn;
    return Interpolate(phi, phi0, phi1, p0, p1);
}

} // namespace dravenor
