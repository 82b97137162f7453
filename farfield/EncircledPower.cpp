#include "farfield/EncircledPower.h"

#include "farfield/AngleConstants.h"
#include "farfield/ConeBoundaries.h"
#include "farfield/FarFieldGrid.h"
#include "farfield/GridColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using dravenor::ConeBoundaries;
using dravenor::GridColumns;
using dravenor::kPoleTolerance;
using dravenor::WorkArray;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kNoKey = std::numeric_limits<float>::infinity();

// Power per cone before the prefix sum: bins[j] holds the points whose first reached boundary is
// cone j's.
using ConeBins = std::array<double, ConeBoundaries::kMostCones + 1>;

// A sample's excess over the offset, never below zero; a sample that is not a number adds nothing.
inline double Excess(float sample, short offset)
{
    const float excess = sample - static_cast<float>(offset);
    return excess > 0.0f ? excess : 0.0f;
}

// The difference is formed in full integers: a 16-bit difference would wrap for samples far from
// the offset and turn them into large contributions of the wrong sign.
inline double Excess(short sample, short offset)
{
    const int excess = static_cast<int>(sample) - static_cast<int>(offset);
    return excess > 0 ? excess : 0;
}

double RowWeight(unsigned j, unsigned nPhi, float step)
{
    return j == 0 || j + 1 == nPhi ? step / 2.0f : step;
}

// The smaller of two keys; a key that is not a number leaves the running minimum as it was.
inline float SmallerKey(float key, float smallest)
{
    return key < smallest ? key : smallest;
}

// Solid angle of each column per unit of azimuth weight: its trapezoid width times |sin theta|.
WorkArray<double> ColumnWeights(const GridColumns& columns, unsigned nTheta)
{
    WorkArray<double> weights(nTheta);
    for (unsigned i = 0; i < nTheta; ++i) {
        weights[i] = columns.Width(i) * std::fabs(columns.Sin(i));
    }
    return weights;
}

// Adds each sample's excess times the row weight h to its column's total.
template <typename T>
DRAVENOR_WIDEST_SIMD void AddRowExcess(const T* row, unsigned nTheta, double h, short offset, double* columnPower)
{
    for (unsigned i = 0; i < nTheta; ++i) {
        columnPower[i] += h * Excess(row[i], offset);
    }
}

// About the pole a column's points all share one key: each column is summed over the rows, then
// the column totals are binned. Returns the smallest key.
template <typename T>
float BinAboutPole(unsigned nPhi, unsigned nTheta, const GridColumns& columns, const T* data, short offset,
                   ConeBins& bins)
{
    const float step = dravenor::AzimuthStep(nPhi);
    WorkArray<double> columnPower(nTheta);
    for (unsigned j = 0; j < nPhi; ++j) {
        AddRowExcess(data + static_cast<std::size_t>(j) * nTheta, nTheta, RowWeight(j, nPhi, step), offset,
                     columnPower.data());
    }
    const WorkArray<double> columnWeight = ColumnWeights(columns, nTheta);
    const ConeBoundaries& boundaries = ConeBoundaries::Get();
    float smallest = kNoKey;
    for (unsigned i = 0; i < nTheta; ++i) {
        const float key = static_cast<float>(columns.Cos(i));
        if (std::isnan(key)) {
            continue;
        }
        smallest = std::min(smallest, key);
        const double power = columnWeight[i] * columnPower[i];
        if (power > 0.0) {
            bins[boundaries.ConeOf(key)] += power;
        }
    }
    return smallest;
}

struct UnitAxis {
    double x, y, z;
};

// The axis direction as the rotation to the pole takes it: its components in single precision.
UnitAxis AxisDirection(float axisTheta, float axisPhi)
{
    const double st = std::sin(static_cast<double>(axisTheta));
    const double x = static_cast<float>(st * std::cos(static_cast<double>(axisPhi)));
    const double y = static_cast<float>(st * std::sin(static_cast<double>(axisPhi)));
    const double z = static_cast<float>(std::cos(static_cast<double>(axisTheta)));
    const double length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

// The smallest key of a row: eight running minima side by side, so that no comparison waits for
// the one before and the lanes fill one vector.
DRAVENOR_WIDEST_SIMD
float SmallestKey(const float* keys, unsigned count, float smallest)
{
    constexpr unsigned kLanes = 8;
    float lanes[kLanes];
    std::fill(std::begin(lanes), std::end(lanes), smallest);
    unsigned i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        for (unsigned lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = SmallerKey(keys[i + lane], lanes[lane]);
        }
    }
    for (; i < count; ++i) {
        lanes[0] = SmallerKey(keys[i], lanes[0]);
    }
    return *std::min_element(std::begin(lanes), std::end(lanes));
}

// What the keys of a row are made of, per column.
struct ColumnTables {
    const double* sinTheta;
    const double* cosTheta;
    unsigned count;
};

// Each point's key: the axis projected on the row's azimuth, towardsAxis, and on the pole, axisZ,
// combined with the column's sin and cos theta.
DRAVENOR_WIDEST_SIMD void RowKeys(const ColumnTables& columns, double towardsAxis, double axisZ, float* keys)
{
    for (unsigned i = 0; i < columns.count; ++i) {
        keys[i] = static_cast<float>(columns.sinTheta[i] * towardsAxis + columns.cosTheta[i] * axisZ);
    }
}

// Adds the power of a row's points (the column weight times the row weight h times the excess
// over the offset) to their cones, column by column. Neighbouring columns lie close in angle from
// the axis, so each point's cone is stepped to from the one before.
template <typename T>
void BinRow(const T* row, const float* keys, const double* weight, unsigned count, double h, short offset,
            ConeBins& bins)
{
    const ConeBoundaries& boundaries = ConeBoundaries::Get();
    int cone = 0;
    double run = 0.0;
    const auto add = [&](unsigned i) {
        const double power = weight[i] * h * Excess(row[i], offset);
        if (power > 0.0 && !std::isnan(keys[i])) {
            const int next = cone > 0 ? boundaries.ConeFrom(keys[i], cone) : boundaries.ConeOf(keys[i]);
            if (next != cone) {
                if (cone > 0) {
                    bins[cone] = run;
                }
                cone = next;
                run = bins[cone];
            }
            run += power;
        }
    };
    // Most of a row lies below the offset: four columns are passed over at one test.
    const auto above = [&](unsigned i) { return Excess(row[i], offset) > 0.0; };
    unsigned i = 0;
    for (; i + 4 <= count; i += 4) {
        if (above(i) | above(i + 1) | above(i + 2) | above(i + 3)) {
            for (unsigned k = i; k < i + 4; ++k) {
                add(k);
            }
        }
    }
    for (; i < count; ++i) {
        add(i);
    }
    if (cone > 0) {
        bins[cone] = run;
    }
}

// About any other axis the key of a point is the cosine of its angle from the axis: the dot
// product of its direction with the axis, from per-column sin and cos theta and the per-row
// projection of the azimuth on the axis. Returns the smallest key.
template <typename T>
float BinAboutAxis(unsigned nPhi, unsigned nTheta, const float* theta, const GridColumns& columns, const T* data,
                   short offset, const UnitAxis& axis, ConeBins& bins)
{
    WorkArray<double> sinTheta(nTheta);
    WorkArray<double> cosTheta(nTheta);
    for (unsigned i = 0; i < nTheta; ++i) {
        sinTheta[i] = std::sin(static_cast<double>(theta[i]));
        cosTheta[i] = std::cos(static_cast<double>(theta[i]));
    }
    const WorkArray<double> columnWeight = ColumnWeights(columns, nTheta);
    WorkArray<float> keys(nTheta);
    const float step = dravenor::AzimuthStep(nPhi);
    float smallest = kNoKey;
    for (unsigned j = 0; j < nPhi; ++j) {
        const double phi = static_cast<float>(j * static_cast<double>(dravenor::kTwoPi) / (nPhi - 1));
        const double towardsAxis = std::cos(phi) * axis.x + std::sin(phi) * axis.y;
        const double h = RowWeight(j, nPhi, step);
        RowKeys({sinTheta.data(), cosTheta.data(), nTheta}, towardsAxis, axis.z, keys.data());
        smallest = SmallestKey(keys.data(), nTheta, smallest);
        BinRow(data + static_cast<std::size_t>(j) * nTheta, keys.data(), columnWeight.data(), nTheta, h, offset, bins);
    }
    return smallest;
}

// Number of cones that reach the farthest point: its angle in tenths of a degree, rounded up.
int ConeCount(float smallestKey)
{
    const double key = std::clamp(static_cast<double>(smallestKey), -1.0, 1.0);
    const double cones = std::ceil(std::acos(key) * kDegreesPerRadian * 10.0);
    return std::min(static_cast<int>(cones), ConeBoundaries::kMostCones);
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
    const GridColumns columns(theta, nTheta);
    ConeBins bins{};
    const float smallestKey =
        std::fabs(axisTheta) <= kPoleTolerance
            ? BinAboutPole(nPhi, nTheta, columns, data, offset, bins)
            : BinAboutAxis(nPhi, nTheta, theta, columns, data, offset, AxisDirection(axisTheta, axisPhi), bins);
    if (smallestKey == kNoKey) {
        return;
    }
    // Points beyond the last cone that reaches the farthest point still lie within it.
    const int cones = ConeCount(smallestKey);
    for (int j = cones + 1; j <= ConeBoundaries::kMostCones; ++j) {
        bins[cones] += bins[j];
    }
    double inside = 0.0;
    for (int j = 1; j <= cones; ++j) {
        inside += bins[j];
        out[j] = static_cast<float>(inside);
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
