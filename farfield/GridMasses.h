#pragma once

#include "farfield/GridColumns.h"

#include <cmath>
#include <cstddef>

namespace dravenor {

// A sample's intensity as mass: negative samples and samples that are not numbers weigh nothing.
template <typename T>
inline double PositiveIntensity(T sample)
{
    const double intensity = static_cast<double>(sample);
    return intensity > 0.0 ? intensity : 0.0;
}

// Calls visit(row, cos phi, sin phi) for the rows 0 ... nPhi-2 that the masses are summed over;
// the last row repeats the direction of the first and is left out so that direction counts once.
// The mass of sample i of a row is its positive intensity times the column's solid-angle factor
// times the azimuth step. The sums over a row run in simd lanes (the order of their additions is
// not the row's).
template <typename T, typename Visitor>
void ForEachSummedRow(unsigned nPhi, unsigned nTheta, const T* data, Visitor&& visit)
{
    const float step = AzimuthStep(nPhi);
    for (unsigned j = 0; j + 1 < nPhi; ++j) {
        const double phi = static_cast<float>(static_cast<double>(j) * step);
        visit(data + static_cast<std::size_t>(j) * nTheta, std::cos(phi), std::sin(phi));
    }
}

} // namespace dravenor
