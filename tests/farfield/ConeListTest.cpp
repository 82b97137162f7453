#include "BeamGrid.h"

#include "farfield/Dravenor.h"
#include "farfield/RotateToPole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace farfield_test;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A key within this distance of a cone boundary may round to either side of it, depending on how
// the key was computed.
constexpr double kUndecidedKey = 3e-7;

double Boundary(int cone)
{
    return std::cos(cone * static_cast<double>(0.1f) * kRadiansPerDegree);
}

struct Cones {
    unsigned short count = 0;
    std::vector<double> power;
    // Per cone, the power of the points whose key lies within rounding of its boundary: they
    // belong to it or to the next, depending on the last bit of the key.
    std::vector<double> undecided;
};

// The cones point by point, the long way: every point turned so that the axis becomes the pole
// (to Cartesian coordinates, rotated, and back), the cosine of its new polar angle as its key,
// the points sorted by key and dealt into the cones in one pass.
template <typename T>
Cones ReferenceCones(const BeamGrid& grid, const std::vector<T>& data, float axisTheta, float axisPhi, short offset)
{
    const std::size_t points = grid.data.size();
    std::vector<float> r(points, 1.0f), polar(points), azimuth(points);
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            polar[j * grid.nTheta + i] = grid.theta[i];
            azimuth[j * grid.nTheta + i] = static_cast<float>(grid.Azimuth(j));
        }
    }
    if (std::fabs(axisTheta) > 1e-4) {
        const double st = std::sin(static_cast<double>(axisTheta));
        const float axis[3] = {static_cast<float>(st * std::cos(static_cast<double>(axisPhi))),
                               static_cast<float>(st * std::sin(static_cast<double>(axisPhi))),
                               static_cast<float>(std::cos(static_cast<double>(axisTheta)))};
        Dravenor_ChangeSystem(0, grid.nPhi, grid.nTheta, r.data(), polar.data(), azimuth.data());
        dravenor::RotateToPole(grid.nPhi, grid.nTheta, r.data(), polar.data(), azimuth.data(), axis);
        Dravenor_ChangeSystem(1, grid.nPhi, grid.nTheta, r.data(), polar.data(), azimuth.data());
    }
    struct Entry {
        float key;
        double value;
    };
    std::vector<Entry> entries;
    double smallest = std::numeric_limits<double>::infinity();
    const double step = 6.2831855f / static_cast<float>(grid.nPhi - 1);
    const unsigned last = grid.nTheta - 1;
    for (std::size_t k = 0; k < points; ++k) {
        const float key = static_cast<float>(std::cos(static_cast<double>(polar[k])));
        if (std::isnan(key)) {
            continue;
        }
        smallest = std::min<double>(smallest, key);
        const unsigned j = static_cast<unsigned>(k / grid.nTheta);
        const unsigned i = static_cast<unsigned>(k % grid.nTheta);
        const double width = std::fabs(static_cast<double>(grid.theta[std::min(i + 1, last)]) -
                                       grid.theta[i > 0 ? i - 1 : 0]) / 2.0;
        const double h = j == 0 || j + 1u == grid.nPhi ? step / 2.0 : step;
        const double sinTheta = static_cast<float>(std::sin(static_cast<double>(grid.theta[i])));
        const double excess = static_cast<double>(data[k]) - offset;
        if (excess > 0.0) {
            entries.push_back({key, width * h * std::fabs(sinTheta) * excess});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
    const int cones = std::min(1800, static_cast<int>(std::ceil(std::acos(smallest) * kDegreesPerRadian * 10.0)));
    Cones result{static_cast<unsigned short>(cones + 1), std::vector<double>(cones + 1, 0.0),
                 std::vector<double>(cones + 1, 0.0)};
    int j = 1;
    for (const Entry& e : entries) {
        while (j < cones && e.key < Boundary(j)) {
            ++j;
        }
        result.power[j] += e.value;
        for (int near = std::max(j - 1, 1); near <= std::min(j + 1, cones); ++near) {
            if (std::fabs(e.key - Boundary(near)) <= kUndecidedKey) {
                result.undecided[near] += e.value;
            }
        }
    }
    for (int k = 0; k < cones; ++k) {
        result.power[k + 1] += result.power[k];
    }
    return result;
}

template <typename T>
Cones FastCones(const BeamGrid& grid, const std::vector<T>& data, float axisTheta, float axisPhi, short offset)
{
    std::vector<float> out(1801, -1.0f);
    unsigned short count = 0;
    Dravenor_ComputePower(grid.nPhi, grid.nTheta, grid.theta.data(), data.data(), axisTheta, axisPhi, offset,
                          &count, out.data());
    return {count, std::vector<double>(out.begin(), out.begin() + count), {}};
}

template <typename T>
void ExpectSameCones(const BeamGrid& grid, const std::vector<T>& data, float axisTheta, float axisPhi, short offset)
{
    const Cones reference = ReferenceCones(grid, data, axisTheta, axisPhi, offset);
    const Cones fast = FastCones(grid, data, axisTheta, axisPhi, offset);
    ASSERT_EQ(reference.count, fast.count);
    const double total = reference.power.back();
    ASSERT_GT(total, 0.0);
    for (unsigned j = 0; j < fast.count; ++j) {
        ASSERT_NEAR(reference.power[j], fast.power[j], 1e-6 * total + reference.undecided[j]) << "cone " << j;
    }
}

// The offset the power is taken above, per beam: the beams over noise below the offset carry power
// only where the beam is, the last one everywhere.
short Offset(const MeasuredBeam& beam)
{
    return beam.noiseLow < 0.0 ? 0 : static_cast<short>(beam.noiseHigh);
}

class ConeList : public ::testing::TestWithParam<MeasuredBeam> {};

// Today's cones about the centroid of each beam, and about the pole.
TEST_P(ConeList, SameAsPointByPointAboutTheCentroidAndThePole)
{
    const MeasuredBeam& beam = GetParam();
    const BeamGrid grid = MakeMeasuredGrid(beam, 1);
    float centroid[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(), grid.data.data(),
                                                  centroid));
    const float axisTheta = static_cast<float>(std::atan2(std::hypot(centroid[0], centroid[1]), centroid[2]));
    const float axisPhi = static_cast<float>(std::atan2(centroid[1], centroid[0]));
    ExpectSameCones(grid, grid.data, axisTheta, axisPhi, Offset(beam));
    ExpectSameCones(grid, grid.data, 0.0f, 0.0f, Offset(beam));

    std::vector<short> counts(grid.data.size());
    std::transform(grid.data.begin(), grid.data.end(), counts.begin(),
                   [](float v) { return std::isnan(v) ? short{0} : static_cast<short>(v); });
    ExpectSameCones(grid, counts, axisTheta, axisPhi, Offset(beam));
}

INSTANTIATE_TEST_SUITE_P(Beams, ConeList, ::testing::ValuesIn(kMeasuredBeams),
                         [](const ::testing::TestParamInfo<MeasuredBeam>& info) { return info.param.name; });

} // namespace
