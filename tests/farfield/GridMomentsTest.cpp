/*
 * Compares the library's centroid and two beam axes with sums taken sample by sample.
 * ForEachPointMass turns each positive sample into a mass on the unit sphere; ReferenceCentroid
 * averages those masses, and ReferenceAxes builds their inertia tensor and picks two of its
 * eigenvectors. The library's centroid has to be computed first, as both Dravenor_FindTwoAxis and
 * ReferenceAxes take it as input.
 */
#include "BeamGrid.h"

#include "farfield/Dravenor.h"
#include "farfield/EigenSolve.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace farfield_test;

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// One summed sample the long way: its mass and its direction, sin and cos theta and x and y in
// single precision.
struct PointMass {
    // z is cos theta. sinTheta is kept beside x and y because the centroid multiplies it with
    // cosPhi and sinPhi in double, while the tensor uses the rounded x and y.
    double m, x, y, z, sinTheta;
    double cosPhi, sinPhi;
};

template <typename Visit>
void ForEachPointMass(const BeamGrid& grid, Visit visit)
{
    const unsigned last = grid.nTheta - 1;
    // The float step and the casts below matter: results are compared to 1e-7, about the
    // resolution of float near 1, so the place of each rounding can show.
    const float step = 6.2831855f / static_cast<float>(grid.nPhi - 1);
    for (unsigned j = 0; j + 1 < grid.nPhi; ++j) {
        const double phi = static_cast<float>(j * static_cast<double>(step));
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            const double intensity = grid.At(j, i);
            // Written as a negation so that NaN is skipped as well as zero and negative samples.
            if (!(intensity > 0.0)) {
                continue;
            }
            const double width = std::fabs(static_cast<double>(grid.theta[std::min(i + 1, last)]) -
                                           grid.theta[i > 0 ? i - 1 : 0]) / 2.0;
            const double s = static_cast<float>(std::sin(static_cast<double>(grid.theta[i])));
            const double c = static_cast<float>(std::cos(static_cast<double>(grid.theta[i])));
            const double m = intensity * static_cast<float>(width * s) * step;
            visit(PointMass{m, static_cast<float>(s * std::cos(phi)), static_cast<float>(s * std::sin(phi)), c, s,
                            std::cos(phi), std::sin(phi)});
        }
    }
}

std::array<double, 3> ReferenceCentroid(const BeamGrid& grid)
{
    double sx = 0, sy = 0, sz = 0, s = 0;
    ForEachPointMass(grid, [&](const PointMass& p) {
        sx += p.m * p.cosPhi * p.sinTheta;
        sy += p.m * p.sinPhi * p.sinTheta;
        sz += p.m * p.z;
        s += p.m;
    });
    // Needs some positive mass, otherwise this is 0 / 0.
    return {sx / s, sy / s, sz / s};
}

// The two eigenvectors of the float inertia tensor that lie farthest from the centroid (either
// way), in the solver's order, of unit length.
std::array<std::array<double, 3>, 2> ReferenceAxes(const BeamGrid& grid, const float (&centroid)[3])
{
    double xx = 0, yy = 0, zz = 0, xy = 0, yz = 0, xz = 0;
    ForEachPointMass(grid, [&](const PointMass& p) {
        xx += p.m * (p.y * p.y + p.z * p.z);
        yy += p.m * (p.x * p.x + p.z * p.z);
        zz += p.m * (p.x * p.x + p.y * p.y);
        xy -= p.m * p.x * p.y;
        yz -= p.m * p.y * p.z;
        xz -= p.m * p.x * p.z;
    });
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    Matrix3 a{{{f(xx), f(xy), f(xz)}, {f(xy), f(yy), f(yz)}, {f(xz), f(yz), f(zz)}}};
    Matrix3 z{};
    std::array<double*, 3> aRows{a[0].data(), a[1].data(), a[2].data()};
    std::array<double*, 3> zRows{z[0].data(), z[1].data(), z[2].data()};
    std::array<double, 3> wr{}, wi{};
    std::array<int, 3> iterations{};
    // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
    // value. Eigenvector k comes back in column k of z.
    EXPECT_EQ(0, dravenor::EigenSolve(1, 1, 1, 3, aRows.data(), zRows.data(), wr.data(), wi.data(),
                                      iterations.data()));
    int dropped = 0;
    double nearest = std::numeric_limits<double>::infinity();
    // An eigenvector's sign is arbitrary, so both directions are measured. With a centroid (0, 0,
    // 0.9) the vector (0, 0, -1) gives 3.61 and 0.01, and 0.01 counts.
    for (int k = 0; k < 3; ++k) {
        double plus = 0, minus = 0;
        for (int i = 0; i < 3; ++i) {
            plus += (z[i][k] - centroid[i]) * (z[i][k] - centroid[i]);
            minus += (z[i][k] + centroid[i]) * (z[i][k] + centroid[i]);
        }
        if (std::min(plus, minus) < nearest) {
            nearest = std::min(plus, minus);
            dropped = k;
        }
    }
    std::array<std::array<double, 3>, 2> axes{};
    int out = 0;
    for (int k = 0; k < 3; ++k) {
        // Skipping keeps the solver's order: with column 1 dropped, columns 0 and 2 become the
        // first and second axis.
        if (k == dropped) {
            continue;
        }
        const double length = std::sqrt(z[0][k] * z[0][k] + z[1][k] * z[1][k] + z[2][k] * z[2][k]);
        for (int i = 0; i < 3; ++i) {
            axes[out][i] = z[i][k] / length;
        }
        ++out;
    }
    return axes;
}

class GridMoments : public ::testing::TestWithParam<MeasuredBeam> {};

TEST_P(GridMoments, CentroidAndAxesMatchThePointByPointSums)
{
    const BeamGrid grid = MakeMeasuredGrid(GetParam(), 3);
    float centroid[3] = {};
    ASSERT_EQ(1, Dravenor_ComputeCentroidPosition(grid.nPhi, grid.nTheta, grid.theta.data(), grid.data.data(),
                                                  centroid));
    const std::array<double, 3> expected = ReferenceCentroid(grid);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(expected[i], centroid[i], 1e-7) << "centroid " << i;
    }

    float major[3] = {}, minor[3] = {};
    // This call takes nTheta before nPhi, the reverse of the centroid call.
    Dravenor_FindTwoAxis(grid.nTheta, grid.nPhi, grid.theta.data(), grid.data.data(), centroid[0], centroid[1],
                         centroid[2], major, minor);
    const auto axes = ReferenceAxes(grid, centroid);
    // Compared with sign and order, so a swapped or reversed axis fails.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[0][i], major[i], 1e-7) << "major " << i;
        EXPECT_NEAR(axes[1][i], minor[i], 1e-7) << "minor " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, GridMoments, ::testing::ValuesIn(kMeasuredBeams),
                         [](const ::testing::TestParamInfo<MeasuredBeam>& info) { return info.param.name; });

} // namespace
