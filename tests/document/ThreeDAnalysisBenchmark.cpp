#include "BeamSet.h"

#include "document/BrimlowDoc.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The largest set the program takes (N = 200): a tilted elliptical beam over a little noise, as a
// measured set looks.
void FillLargestSet(CBrimlow32Doc& doc)
{
    const farfield_test::EllipticalBeam beam = farfield_test::MakeEllipticalBeam(0.1, 0.7, 0.3, 0.2, 0.12);
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(0.0, 2.0);
    document_test::FillBeamSet(doc, 200, [&](const farfield_test::Vec3& p) { return beam(p) + noise(random); });
    doc.m_maxScanNoisePeak = 2.0f;
    doc.m_settings.totalPower = 1.0f;
}

// What a load computes after reading the set: centroid, axes, power versus angle, power in cones
// and the calibration.
void RecomputeAfterLoad(benchmark::State& state)
{
    CBrimlow32Doc doc;
    FillLargestSet(doc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.Compute3DCentroid());
        doc.PowerInCone();
        doc.UpdateCalibration();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RecomputeAfterLoad)->Unit(benchmark::kMillisecond);

void ComputeCrossSections(benchmark::State& state)
{
    CBrimlow32Doc doc;
    FillLargestSet(doc);
    doc.Compute3DCentroid();
    doc.m_crossSectionMode = 1;
    for (auto _ : state) {
        doc.ComputeCrossSections(0.3f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ComputeCrossSections)->Unit(benchmark::kMillisecond);

} // namespace
