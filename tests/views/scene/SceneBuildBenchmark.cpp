#include "views/scene/ModelScene.h"
#include "views/scene/SceneData.h"
#include "views/scene/TopographicScene.h"

#include "chart3d/PoBase.h"
#include "ivf/SceneImageRenderer.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <malloc.h>
#include <random>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kLargestScanCount = 200;
constexpr int kThetaCounts[] = {121, 271, 541};
const QSize kMaximisedView(1260, 860);

enum SceneKind { RECTANGULAR, POLAR, TOPOGRAPHIC };

// The largest 3D set at a resolution: 200 azimuth scans over a slightly elliptical far field with
// a ring of side light and detector noise, as the instrument delivers it.
ThetaPhiGrid LargestSet(int resolution)
{
    ThetaPhiGrid grid;
    grid.nTheta = kThetaCounts[resolution];
    grid.nScans = kLargestScanCount + 1;
    for (int i = 0; i < grid.nTheta; ++i) {
        grid.theta.push_back(-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(grid.nTheta - 1));
    }
    for (int k = 0; k < grid.nScans; ++k) {
        grid.phi.push_back(static_cast<float>(k) * kPi / kLargestScanCount);
    }
    std::mt19937 random(3761);
    std::normal_distribution<float> noise(0.0f, 0.4f);
    for (int i = 0; i < grid.nTheta; ++i) {
        for (int k = 0; k < grid.nScans; ++k) {
            const float stretch = 1.0f + 0.04f * std::cos(2.0f * grid.phi[static_cast<std::size_t>(k)]);
            const float theta = std::fabs(grid.theta[static_cast<std::size_t>(i)]) * stretch;
            const float core = theta / 12.0f;
            const float ring = (theta - 30.0f) / 6.0f;
            grid.values.push_back(std::fmax(0.0f, 180.0f * std::exp(-core * core) + 6.0f * std::exp(-ring * ring) + noise(random)));
        }
    }
    return grid;
}

// Each run makes and drops an offscreen GL context. Its buffers, given back to the system at the
// end of a run, would be faulted in afresh by the next, a cost that a viewer keeping its context
// never pays again and that made the runs' times vary by half; freed memory stays in the process.
void KeepFreedMemoryInTheProcess()
{
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kKeptFreeBytes = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

BandTable DefaultBands(bool polar)
{
    BandTable bands = *BuildClipBands(static_cast<int>(kDefaultClipLevels.size()), kDefaultClipLevels.data(),
                                      kDefaultClipColors.data());
    if (polar) {
        WhitenLevelBands(bands);
    }
    return bands;
}

// The first frame of a newly built scene in a maximised view, the camera showing all of it.
void RenderFirstFrame(SoSeparator& top, SoCamera& camera)
{
    camera.viewAll(&top, SbViewportRegion(kMaximisedView.width(), kMaximisedView.height()));
    benchmark::DoNotOptimize(RenderSceneToImage(top, kMaximisedView, SbColor(0, 0, 0)));
}

void BuildModelScene(ThetaPhiGrid grid, bool polar, bool contour)
{
    AverageSeam(grid);
    ScaleToPercent(grid.values, false);
    ModelScene scene;
    scene.Build(grid, BuildSurfaceNodes(grid, polar), DefaultBands(polar), {polar, false, true, contour});
    RenderFirstFrame(*scene.Top(), *scene.Camera());
}

void BuildTopographicScene(ThetaPhiGrid grid, bool contour)
{
    ScaleToPercent(grid.values, false);
    TopographicScene scene;
    scene.Build(FoldPolar(grid), DefaultBands(false), {false, true, contour, 90.0f});
    RenderFirstFrame(*scene.Top(), *scene.Camera());
}

// Arguments: the colouring (0 colour map, 1 contour bands), the resolution (Low, Medium, High)
// and the scene (rectangular 3D, polar 3D, topographic), the colouring varying fastest so both
// of a pair run side by side. Each run builds the scene afresh from the document's grid and
// renders its first frame offscreen; a first scene of the process in each colouring is made
// beforehand, so no case carries the start-up of the scene graph, of its GL context or of its
// first texture.
// The GL driver draws on threads of its own, so the CPU counted is the whole process's, as
// for the program's first frame.
void BuildSceneView(benchmark::State& state)
{
    static const bool started = (KeepFreedMemoryInTheProcess(), PoBase::init(),
                                 BuildModelScene(LargestSet(0), false, false),
                                 BuildModelScene(LargestSet(0), false, true), true);
    benchmark::DoNotOptimize(started);
    const bool contour = state.range(0) != 0;
    const ThetaPhiGrid grid = LargestSet(static_cast<int>(state.range(1)));
    const auto kind = static_cast<SceneKind>(state.range(2));
    for (auto _ : state) {
        if (kind == TOPOGRAPHIC) {
            BuildTopographicScene(grid, contour);
        } else {
            BuildModelScene(grid, kind == POLAR, contour);
        }
    }
}
BENCHMARK(BuildSceneView)
    ->ArgNames({"contour", "resolution", "scene"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {RECTANGULAR, POLAR, TOPOGRAPHIC}})
    ->MeasureProcessCPUTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
