/*
 * Checks that a plane section cut through a grid of diametral scans equals the one the farfield
 * library computes from the same inputs. GridFixture builds the angle table and the samples,
 * RadialGrid is built from those two vectors, and GridSection::Cut takes it together with two
 * directions. The library is then called with the grid's own extents and its count, angles, values
 * and plane azimuth are compared. A second test covers directions that fix no plane.
 */
#include "document/GridSection.h"

#include "farfield/Dravenor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

namespace {

constexpr int kProfilePoints = 3241;
constexpr int kScans = 7;  // n + 1 diametral scans
constexpr double kPi = 3.141592653589793;

// This positive check gives the next one its meaning: a Cut that could not be called at all would
// pass the negative check too.
static_assert(std::is_invocable_v<decltype(&GridSection::Cut), GridSection&, const RadialGrid&,
                                  SectionReference, SectionAxis>);
static_assert(!std::is_invocable_v<decltype(&GridSection::Cut), GridSection&, const RadialGrid&,
                                   SectionAxis, SectionReference>,
              "the two directions cannot change places");

// A beam off the pole and narrower in one azimuth, so that a section depends on every extent.
struct GridFixture {
    GridFixture() : theta(kProfilePoints), set(static_cast<std::size_t>(kScans) * kProfilePoints)
    {
        for (int i = 0; i < kProfilePoints; ++i) {
            // Point 1620 is the pole and 18 points make one degree, so the table runs from -90 to
            // 90 degrees, held in radians.
            theta[i] = static_cast<float>((i - kProfilePoints / 2) / 18.0 * kPi / 180.0);
        }
        for (int k = 0; k < kScans; ++k) {
            const double phi = k * kPi / (kScans - 1);
            for (int i = 0; i < kProfilePoints; ++i) {
                const double t = theta[i];
                const double x = t * std::cos(phi) - 0.05;
                const double y = t * std::sin(phi) * 2.0;
                const std::size_t at = static_cast<std::size_t>(k) * kProfilePoints + i;
                // The maximum of 255 lies near theta 0.05 on scan 0. At the pole only the offset
                // remains, giving 255 exp(-0.125), about 225.
                set[at] = static_cast<float>(255.0 * std::exp(-(x * x + y * y) / 0.02));
            }
        }
    }
    std::vector<float> theta;
    std::vector<float> set;
};

TEST(GridSection, CutsAsTheLibraryWithTheGridsOwnExtents)
{
    const GridFixture fixture;
    const RadialGrid grid(fixture.set.data(), kScans - 1, fixture.theta.data());
    const float reference[3] = {0.0f, 0.0f, 1.0f};
    // A unit vector at about 53 degrees of azimuth, off the 30 degree raster of the scans.
    const float axis[3] = {0.6f, 0.8f, 0.0f};

    GridSection section(kProfilePoints);
    ASSERT_TRUE(section.Cut(grid, SectionReference{reference}, SectionAxis{axis}));

    std::vector<float> angles(2 * kProfilePoints);
    std::vector<float> values(2 * kProfilePoints);
    unsigned short count = 0;
    float planeAzimuth = 0.0f;
    ASSERT_EQ(Dravenor_ComputeIntersectionData(reference, axis, grid.Theta(), grid.Data(),
                                               RadialGrid::kRadialPoints, grid.ScanCount(), kProfilePoints,
                                               &count, angles.data(), values.data(), &planeAzimuth),
              1);
    // Two empty sections would pass all the comparisons below, so this check is fatal.
    ASSERT_GT(count, 0);
    EXPECT_EQ(section.Count(), count);
    EXPECT_EQ(section.PlaneAzimuth(), planeAzimuth);
    angles.resize(count);
    values.resize(count);
    EXPECT_EQ(std::vector<float>(section.Angles(), section.Angles() + count), angles);
    EXPECT_EQ(std::vector<float>(section.Values(), section.Values() + count), values);
}

TEST(GridSection, ParallelDirectionsLeaveTheSectionAsItWas)
{
    const GridFixture fixture;
    const RadialGrid grid(fixture.set.data(), kScans - 1, fixture.theta.data());
    const float pole[3] = {0.0f, 0.0f, 1.0f};

    GridSection section(kProfilePoints);
    EXPECT_FALSE(section.Cut(grid, SectionReference{pole}, SectionAxis{pole}));
    EXPECT_EQ(section.Count(), 0);
}

} // namespace
