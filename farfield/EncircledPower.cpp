#include "farfield/EncircledPower.h"

#include "farfield/AngleConstants.h"
#include "farfield/FarFieldGrid.h"
#include "farfield/GridColumns.h"
#include "farfield/KeyedValue.h"
#include "farfield/RotateToPole.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using dravenor::GridColumns;
using dravenor::KeyedValue;
using dravenor::kPoleTolerance;
using dravenor::WorkArray;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr float kConeStepDegrees = 0.1f;
constexpr int kMostCones = 1800;

double Excess(float sample, short offset)
{
    return std::max(static_cast<double>(sample - static_cast<float>(offset)), 0.0);
}

// The difference is formed in full integers: a 16-bit difference would wrap for samples far from
// the offset and turn them into large contributions of the wrong sign.
double Excess(short sample, short offset)
{
    return std::max(static_cast<int>(sample) - static_cast<int>(offset), 0);
}

// Cosine of each grid point's angle from the axis, in storage order.
WorkArray<float> AxisCosines(unsigned nPhi, unsigned nTheta, const float* theta, float axisTheta,
                             float axisPhi)
{
    const std::size_t points = dravenor::GridPoints(nPhi, nTheta);
    WorkArray<float> keys(points);
    if (std::fabs(axisTheta) <= kPoleTolerance) {
        for (std::size_t k = 0; k < points; ++k) {
            keys[k] = static_cast<float>(std::cos(static_cast<double>(theta[k % nTheta])));
        }
        return keys;
    }
    WorkArray<float> r(points);
    WorkArray<float> polar(points);
    WorkArray<float> azimuth(points);
    for (unsigned j = 0; j < nPhi; ++j) {
        const float phi = static_cast<float>(j * static_cast<double>(dravenor::kTwoPi) / (nPhi - 1));
        for (unsigned i = 0; i < nTheta; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nTheta + i;
            r[k] = 1.0f;
            polar[k] = theta[i];
            azimuth[k] = phi;
        }
    }
    const int count = static_cast<int>(nPhi);
    const int step = static_cast<int>(nTheta);
    const double st = std::sin(static_cast<double>(axisTheta));
    const float axis[3] = {static_cast<float>(st * std::cos(static_cast<double>(axisPhi))),
                           static_cast<float>(st * std::sin(static_cast<double>(axisPhi))),
                           static_cast<float>(std::cos(static_cast<double>(axisTheta)))};
    Dravenor_ChangeSystem(0, count, step, r.data(), polar.data(), azimuth.data());
    dravenor::RotateToPole(count, step, r.data(), polar.data(), azimuth.data(), axis);
    Dravenor_ChangeSystem(1, count, step, r.data(), polar.data(), azimuth.data());
    for (std::size_t k = 0; k < points; ++k) {
        keys[k] = static_cast<float>(std::cos(static_cast<double>(polar[k])));
    }
    return keys;
}

// Number of cones that reach the farthest point: its angle in tenths of a degree, rounded up.
int ConeCount(float smallestKey)
{
    const double cones = std::ceil(std::acos(static_cast<double>(smallestKey)) *
                                   kDegreesPerRadian * 10.0);
    return cones >= 0.0 && cones <= kMostCones ? static_cast<int>(cones) : kMostCones;
}

double ConeCosine(int j)
{
    return std::cos(j * static_cast<double>(kConeStepDegrees) * kRadiansPerDegree);
}

template <typename T>
void ComputePower(unsigned short nPhi, unsigned short nTheta, const float* theta, const T* data,
                  float axisTheta, float axisPhi, short offset, unsigned short* outCount,
                  float* out)
{
    if (!outCount || !out) {
        return;
    }
    *outCount = 1;
    out[0] = 0.0f;
    if (!dravenor::IsUsableGrid(nPhi, nTheta, theta, data)) {
        return;
    }
    const std::size_t points = dravenor::GridPoints(nPhi, nTheta);
    const GridColumns columns(theta, nTheta);
    const float rowWeight = dravenor::AzimuthStep(nPhi);

    // Only points that carry power enter the sort; the farthest point of all sets the cone count.
    WorkArray<KeyedValue> entries(points);
    std::size_t carrying = 0;
    float smallestKey = std::numeric_limits<float>::quiet_NaN();
    {
        const WorkArray<float> keys = AxisCosines(nPhi, nTheta, theta, axisTheta, axisPhi);
        for (std::size_t k = 0; k < points; ++k) {
            const float key = keys[k];
            if (std::isnan(key)) {
                continue;
            }
            smallestKey = std::isnan(smallestKey) ? key : std::min(smallestKey, key);
            const std::size_t row = k / nTheta;
            const std::size_t column = k % nTheta;
            const double h = row == 0 || row + 1 == nPhi ? rowWeight / 2.0f : rowWeight;
            const double weight = columns.Width(column) * h * std::fabs(columns.Sin(column));
            const double excess = Excess(data[k], offset);
            if (excess > 0.0) {
                entries[carrying++] = {key, static_cast<float>(weight * excess)};
            }
        }
    }
    if (std::isnan(smallestKey)) {
        return;
    }
    const int cones = ConeCount(smallestKey);
    std::fill(out, out + cones + 1, 0.0f);
    if (cones > 0) {
        dravenor::SortByDescendingKey(entries.data(), carrying);
        // One pass: each point goes into the first cone whose boundary cosine it reaches. A point
        // whose key rounds beyond the last boundary still lies within the last cone.
        int j = 1;
        double boundary = ConeCosine(j);
        for (std::size_t k = 0; k < carrying; ++k) {
            while (j < cones && entries[k].key < boundary) {
                boundary = ConeCosine(++j);
            }
            out[j] += entries[k].value;
        }
        for (int k = 0; k < cones; ++k) {
            out[k + 1] += out[k];
        }
    }
    *outCount = static_cast<unsigned short>(cones + 1);
}

} // namespace

void Dravenor_ComputePower(unsigned short nPhi, unsigned short nTheta, const float* theta,
                           const float* data, float axisTheta, float axisPhi, short offset,
                           unsigned short* outCount, float* out)
{
    ComputePower(nPhi, nTheta, theta, data, axisTheta, axisPhi, offset, outCount, out);
}

void Dravenor_ComputePower(unsigned short nPhi, unsigned short nTheta, const float* theta,
                           const short* data, float axisTheta, float axisPhi, short offset,
                           unsigned short* outCount, float* out)
{
    ComputePower(nPhi, nTheta, theta, data, axisTheta, axisPhi, offset, outCount, out);
}
