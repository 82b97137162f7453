/*
 * Times the library's grid flip, centroid, two-axis search, cone power and cross section on one
 * shared data set, next to two floors that do only the unavoidable copying or coordinate changes.
 * Each benchmark fetches the set before its timed loop, reads it as constant and writes to buffers
 * of its own, so the order of the runs does not matter. The centroid stored with the set supplies
 * the axis for the later kernels, and DoNotOptimize keeps results that nothing else reads.
 */
#include "BeamGrid.h"

#include "farfield/Dravenor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace farfield_test;

namespace {

// The largest grid the program makes (N = 200): a tilted elliptical beam over a little noise, as
// a measured set looks, and its 201 diametral scans of 3241 points.
struct LargestSet {
    BeamGrid grid;
    std::vector<float> scanTheta, scanPhi, scans;
    float centroid[3] = {};

    LargestSet()
    {
        const EllipticalBeam beam = MakeEllipticalBeam(0.1, 0.7, 0.3, 0.2, 0.12);
        // A fixed seed gives the same noise from run to run, so timings and counters can be
        // compared.
        std::mt19937 random(1);
        std::uniform_real_distribution<double> noise(0.0, 2.0);
        grid = MakeGrid(401, SystemThetaTable(), [&](const Vec3& p) { return beam(p) + noise(random); });
        // Needs the finished grid; the axis, power and section benchmarks take their direction
        // from this result.
        Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(), grid.data.data(),
                                         centroid);
        for (int i = 0; i < 3241; ++i) {
            // Runs from -pi/2 through 0 at i = 1620 to pi/2, in steps of 180/3240 = 1/18 degree
            // like the polar table.
            scanTheta.push_back(static_cast<float>((i / 3240.0 - 0.5) * 3.141592653589793));
        }
        // Both ends are included: 201 scans from 0 to pi, 0.9 degree apart.
        for (int k = 0; k <= 200; ++k) {
            scanPhi.push_back(static_cast<float>(k * 3.141592653589793 / 200));
            scans.insert(scans.end(), 3241, 1.0f);
        }
    }
};

const LargestSet& Set()
{
    // Built once, on the first call. Benchmarks call Set() ahead of their loop so that this cost
    // stays out of the timing.
    static const LargestSet set;
    return set;
}

void FlipData(benchmark::State& state)
{
    const LargestSet& s = Set();
    // Each diameter splits at the pole into two half-lines, giving (3241 + 1) / 2 = 1621 columns
    // and 2 * 200 + 1 = 401 rows, the last row closing the circle.
    std::vector<float> theta(1621), phi(401), grid(401 * 1621);
    for (auto _ : state) {
        if (!Dravenor_FlipData(3241, 201, s.scanTheta.data(), s.scanPhi.data(), s.scans.data(),
                               1621, 401, theta.data(), phi.data(), grid.data())) {
            state.SkipWithError("refused");
        }
        benchmark::DoNotOptimize(grid.data());
    }
}

// The floor of the flip: the same bytes copied straight, one memcpy.
void CopyOfTheGrid(benchmark::State& state)
{
    const LargestSet& s = Set();
    std::vector<float> grid(401 * 1621);
    for (auto _ : state) {
        // The source is long enough: 201 * 3241 = 651441 floats against the 650021 copied.
        std::memcpy(grid.data(), s.scans.data(), grid.size() * sizeof(float));
        benchmark::DoNotOptimize(grid.data());
    }
}

void Centroid(benchmark::State& state)
{
    const LargestSet& s = Set();
    float out[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(Dravenor_ComputeCentroidPosition(
            s.grid.nPhi, s.grid.nTheta, s.grid.theta.data(), s.grid.data.data(), out));
    }
}

void FindTwoAxis(benchmark::State& state)
{
    const LargestSet& s = Set();
    float major[3], minor[3];
    for (auto _ : state) {
        Dravenor_FindTwoAxis(s.grid.nTheta, s.grid.nPhi, s.grid.theta.data(), s.grid.data.data(),
                             s.centroid[0], s.centroid[1], s.centroid[2], major, minor);
        benchmark::DoNotOptimize(major);
    }
}

// Argument: 1 about the centroid (a rotated grid), 0 about the pole.
void ComputePower(benchmark::State& state)
{
    const LargestSet& s = Set();
    const float* c = s.centroid;
    // atan2 of the horizontal length and z gives the polar angle without needing a unit vector.
    const float axisTheta = state.range(0) ? std::atan2(std::hypot(c[0], c[1]), c[2]) : 0.0f;
    const float axisPhi = std::atan2(c[1], c[0]);
    std::vector<float> out(1801);
    unsigned short count = 0;
    for (auto _ : state) {
        // The offset 2 is the upper end of the noise range, so points with noise alone carry no
        // power.
        Dravenor_ComputePower(s.grid.nPhi, s.grid.nTheta, s.grid.theta.data(), s.grid.data.data(),
                              axisTheta, axisPhi, 2, &count, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // Reported beside the time so that a speed-up that changes the result is noticed; the last
    // cone holds the accumulated total.
    state.counters["cones"] = count;
    state.counters["total"] = out[count - 1];
}

void ComputeIntersectionData(benchmark::State& state)
{
    const LargestSet& s = Set();
    const float* c = s.centroid;
    // Horizontal and perpendicular to the centroid direction, since -c[1] * c[0] + c[0] * c[1] =
    // 0. The cut therefore goes across the beam's meridian.
    const float axis2[3] = {-c[1], c[0], 0.0f};
    std::vector<float> angles(6482), values(6482);
    unsigned short count = 0;
    float azimuth = 0;
    for (auto _ : state) {
        if (!Dravenor_ComputeIntersectionData(c, axis2, s.grid.theta.data(), s.grid.data.data(),
                                              s.grid.nTheta, s.grid.nPhi, 3241, &count,
                                              angles.data(), values.data(), &azimuth)) {
            state.SkipWithError("no section");
        }
    }
    state.counters["points"] = count;
}

// The floor of a cross section under its results' bits: the three coordinate changes of its 3241
// points (to spherical for the sampling, back, and again after the turn to the pole), each point
// through the C library's atan2, sqrt, sin and cos as the section takes it.
void CoordinateChangesOfASection(benchmark::State& state)
{
    constexpr int kPoints = 3241;
    std::vector<float> circleX(kPoints), circleY(kPoints), circleZ(kPoints);
    for (int k = 0; k < kPoints; ++k) {
        // Half a great circle from the equator over the pole and down again; 0.6 and 0.8 keep each
        // point at unit length, as 0.36 + 0.64 = 1.
        const double angle = k * 3.141592653589793 / (kPoints - 1);
        circleX[k] = static_cast<float>(std::cos(angle) * 0.6);
        circleY[k] = static_cast<float>(std::cos(angle) * 0.8);
        circleZ[k] = static_cast<float>(std::sin(angle));
    }
    std::vector<float> x, y, z;
    for (auto _ : state) {
        // The conversions work in place, so each round starts from a fresh copy. The copies are
        // timed too, but after the first round they reuse the vectors' storage.
        x = circleX;
        y = circleY;
        z = circleZ;
        Dravenor_ChangeSystem(1, kPoints, 1, x.data(), y.data(), z.data());
        Dravenor_ChangeSystem(0, kPoints, 1, x.data(), y.data(), z.data());
        Dravenor_ChangeSystem(1, kPoints, 1, x.data(), y.data(), z.data());
        benchmark::DoNotOptimize(z.data());
    }
}

BENCHMARK(FlipData)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfTheGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(Centroid)->Unit(benchmark::kMillisecond);
BENCHMARK(FindTwoAxis)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputePower)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeIntersectionData)->Unit(benchmark::kMillisecond);
BENCHMARK(CoordinateChangesOfASection)->Unit(benchmark::kMillisecond);

} // namespace
