/*
 * Times three steps of far-field processing on one shared Gaussian profile: computing the MFD,
 * folding and signing, and the near field with its effective area. Each benchmark fetches the
 * profile before its timed loop. Where a step hands back buffers through pointers, the loop passes
 * them on to the next step and then calls Varnock_ReleaseMemory, so that buffers do not pile up
 * over the iterations.
 */
#include "fibre/Varnock.h"

#include "fibre/GaussianBeam.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const FarFieldProfile& Beam()
{
    // Built on the first call, which comes before a timed loop, so the cost of making the profile
    // is not measured.
    static const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    return beam;
}

void BM_ComputeMfd(benchmark::State& state)
{
    const FarFieldProfile& beam = Beam();
    for (auto _ : state) {
        float mfd = 0.0f;
        Varnock_ComputeMFD(beam.Count(), beam.power.data(), beam.angle.data(), 0, 0, beam.Count() - 1, 0.0f,
                           kWavelength, mfd);
        benchmark::DoNotOptimize(mfd);
    }
}
BENCHMARK(BM_ComputeMfd);

void BM_FoldAndSign(benchmark::State& state)
{
    const FarFieldProfile& beam = Beam();
    std::vector<short> sign(beam.Count());
    for (auto _ : state) {
        float* power = nullptr;
        float* angle = nullptr;
        unsigned short count = 0;
        Varnock_FoldData(beam.Count(), beam.power.data(), beam.angle.data(), 255.0f, power, angle, count);
        short* signs = sign.data();
        Varnock_SignData(count, power, 4, 40, signs);
        benchmark::DoNotOptimize(signs[count - 1]);
        Varnock_ReleaseMemory();
    }
}
BENCHMARK(BM_FoldAndSign);

void BM_NearFieldAndEffectiveArea(benchmark::State& state)
{
    const FarFieldProfile& beam = Beam();
    float* power = nullptr;
    float* angle = nullptr;
    unsigned short count = 0;
    Varnock_FoldData(beam.Count(), beam.power.data(), beam.angle.data(), 255.0f, power, angle, count);
    // The folded data is copied because Varnock_ReleaseMemory follows, and the loop below needs
    // the same input in every iteration.
    const std::vector<float> folded(power, power + count);
    const std::vector<float> foldedAngle(angle, angle + count);
    Varnock_ReleaseMemory();
    const std::vector<short> sign(count, 1);
    unsigned short nearCount = 0;
    float area = 0.0f;
    for (auto _ : state) {
        float* nearField = nullptr;
        Varnock_NearField(count, folded.data(), foldedAngle.data(), sign.data(), 0.1f, kWavelength, nearField,
                          nearCount);
        area = Varnock_ComputeEffArea(nearCount, nearField, 0.1f);
        benchmark::DoNotOptimize(area);
        Varnock_ReleaseMemory();
    }
    // Both counters hold the values of the last iteration.
    state.counters["radii"] = nearCount;
    state.counters["area"] = area;
}
BENCHMARK(BM_NearFieldAndEffectiveArea)->Unit(benchmark::kMillisecond);

} // namespace
