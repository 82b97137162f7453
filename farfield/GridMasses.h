#pragma once

#include "farfield/GridColumns.h"

#include <cmath>
#include <cstddef>

namespace dravenor {

// One summed grid sample: its mass (positive intensity times solid angle) and its direction.
struct SampleMass {
    double mass;
    float sinTheta;
    float cosTheta;
    double cosPhi;
    double sinPhi;
};

// Visits every sample of rows 0 ... nPhi-2 with a positive intensity; the last row repeats the
// direction of the first and is left out so that direction counts once.
template <typename T, typename Visitor>
void ForEachSampleMass(unsigned nPhi, unsigned nTheta, const float* theta, const T* data,
                       Visitor&& visit)
{
    const GridColumns columns(theta, nTheta);
    const float step = AzimuthStep(nPhi);
    for (unsigned j = 0; j + 1 < nPhi; ++j) {
        const double phi = static_cast<float>(static_cast<double>(j) * step);
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const T* row = data + static_cast<std::size_t>(j) * nTheta;
        for (unsigned i = 0; i < nTheta; ++i) {
            const double intensity = static_cast<double>(row[i]);
            if (!(intensity > 0.0)) {
                continue;
            }
            const double mass = intensity * columns.SolidAngleFactor(i) * step;
            visit(SampleMass{mass, columns.Sin(i), columns.Cos(i), cosPhi, sinPhi});
        }
    }
}

} // namespace dravenor
