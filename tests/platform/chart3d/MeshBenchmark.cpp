/*
 * Times the rebuilding and the offscreen drawing of a filled mesh with 1621 × 200 = 324,200 nodes.
 * LargestSurface computes the grid, its values and the colour mapping, and puts the mesh in a
 * scene with a camera and a light. Each benchmark makes its own instance before the timed loop and
 * takes the colouring type from its registered argument, so only the work inside the loop is
 * measured.
 */
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoMeshFilled.h"
#include "ivf/SceneImageRenderer.h"

#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kScans = 200;
constexpr int kThetas = 1621;
constexpr float kPi = 3.14159265f;

// The 3D view's rectangular surface of the largest set: 200 azimuth scans of 1621 points each,
// an elliptical beam of height 100, coloured by the default clip levels.
class LargestSurface {
public:
    LargestSurface()
    {
        PoBase::init();
        std::vector<float> x(kThetas * kScans);
        std::vector<float> y(x.size());
        std::vector<float> z(x.size());
        for (int i = 0; i < kThetas; ++i) {
            // t runs from -pi/2 at i = 0 through 0 at i = 810 to pi/2 at i = 1620. As it takes
            // both signs, half a turn of phi covers the whole disc.
            const float t = (static_cast<float>(i) / (kThetas - 1) - 0.5f) * kPi;
            for (int k = 0; k < kScans; ++k) {
                const float phi = static_cast<float>(k) * kPi / (kScans - 1);
                // Row by row, kScans nodes to a row, in the order of the counts given to
                // setGeometry: i = 1, k = 0 is node 200.
                const auto node = static_cast<std::size_t>(i * kScans + k);
                x[node] = -90.0f * t * std::cos(phi);
                y[node] = 90.0f * t * std::sin(phi);
                z[node] = 100.0f * std::exp(-(x[node] * x[node] / 800.0f + y[node] * y[node] / 1800.0f));
            }
        }
        grid.setGeometry(kThetas, kScans, x.data(), y.data());
        grid.addValuesSet(0, z.data());
        const float levels[] = {0, 5, 13.5f, 25, 36.8f, 50, 60.7f, 75, 90, 100};
        const SbColor colors[] = {{0.37f, 0, 0.37f}, {0.37f, 0, 0.37f}, {0.78f, 0, 0.78f}, {0.62f, 0.24f, 1},
                                  {0, 0, 1},         {0, 0.64f, 0},     {0.5f, 1, 0},     {1, 1, 0},
                                  {1, 0, 0},         {1, 1, 1}};
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 10, levels, colors);
        surface = new PoMeshFilled;
        surface->ref();
        surface->setMesh(&grid);
        surface->setDataMapping(&mapping);
        surface->zValuesIndex = 0;

        scene = new SoSeparator;
        scene->ref();
        auto* camera = new SoOrthographicCamera;
        // The points reach 90 * pi / 2 = 141.4 from the centre, so a view height of 300 holds all
        // 282.7 across. Seen from z = 300, the far plane at 600 lies beyond the surface, whose
        // heights stay between 0 and 100.
        camera->position = SbVec3f(0, 0, 300);
        camera->height = 300;
        camera->farDistance = 600;
        scene->addChild(camera);
        scene->addChild(new SoDirectionalLight);
        scene->addChild(surface);
    }
    ~LargestSurface()
    {
        // Both references go before the members are destroyed, so the mesh is released while its
        // grid and mapping still exist.
        scene->unref();
        surface->unref();
    }
    LargestSurface(const LargestSurface&) = delete;
    LargestSurface& operator=(const LargestSurface&) = delete;

    PbCartesianGrid2D grid;
    PbNonLinearDataMapping2 mapping;
    PoMeshFilled* surface = nullptr;
    SoSeparator* scene = nullptr;
};

void BuildSurface(benchmark::State& state)
{
    LargestSurface set;
    set.surface->coloringType = static_cast<int>(state.range(0));
    for (auto _ : state) {
        set.surface->rebuild();
    }
}
BENCHMARK(BuildSurface)
    ->Arg(PoMeshFilled::COLOR_MAPPING)
    ->Arg(PoMeshFilled::COLOR_CONTOURING)
    ->Unit(benchmark::kMillisecond);

// A full offscreen render into an 800 × 600 image, as a capture of the view does it.
void RenderSurface(benchmark::State& state)
{
    LargestSurface set;
    set.surface->coloringType = static_cast<int>(state.range(0));
    // Builds the geometry ahead of the loop, to keep this first build out of the timed frames.
    set.surface->rebuild();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSceneToImage(*set.scene, QSize(800, 600), SbColor(0, 0, 0)));
    }
}
BENCHMARK(RenderSurface)
    ->Arg(PoMeshFilled::COLOR_MAPPING)
    ->Arg(PoMeshFilled::COLOR_CONTOURING)
    ->Unit(benchmark::kMillisecond);

}  // namespace
