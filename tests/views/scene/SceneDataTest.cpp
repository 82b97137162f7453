/*
 * Checks the data steps that come before a scene is built: folding scans into a polar block,
 * scaling to percent, computing surface nodes, averaging the seam and making band tables. The
 * inputs are small or follow a simple rule, so each expected number can be worked out by hand.
 * Grid values run θ by θ with the scan varying fastest, and the tests index them on that basis.
 * Band tables run from the lowest level to the highest.
 */
#include "views/scene/SceneData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// N azimuth scans at the Low resolution: 121 θ from −90° to 90°, N + 1 azimuths; the value tells
// its own θ index and scan (1000 · i + k).
ThetaPhiGrid SyntheticGrid(int n, int nTheta = 121)
{
    ThetaPhiGrid grid;
    grid.nTheta = nTheta;
    grid.nScans = n + 1;
    for (int i = 0; i < nTheta; ++i) {
        // nTheta must be at least 2, because the step divides by nTheta - 1. An odd count puts a
        // sample exactly at 0°, where the fold takes place: index 60 of 121.
        grid.theta.push_back(-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(nTheta - 1));
    }
    for (int k = 0; k <= n; ++k) {
        grid.phi.push_back(static_cast<float>(k) * kPi / static_cast<float>(n));
    }
    for (int i = 0; i < nTheta; ++i) {
        for (int k = 0; k <= n; ++k) {
            // These whole numbers stay far below 2^24, so a float holds them exactly and the tests
            // can compare without a tolerance.
            grid.values.push_back(static_cast<float>(1000 * i + k));
        }
    }
    return grid;
}

TEST(PolarFold, MirrorsTheNegativeHalfOfEveryScanOntoTheOppositeAzimuth)
{
    // The 121 θ fold at index 60 into 61 radii. Three azimuths give 5 angles and not 6, because
    // the negative half of scan 0 would fall on π, where the positive half of scan 2 already lies.
    const PolarBlock block = FoldPolar(SyntheticGrid(2));
    ASSERT_EQ(block.radii.size(), 61u);
    ASSERT_EQ(block.angles.size(), 5u);
    ASSERT_EQ(block.values.size(), 61u * 5u);
    EXPECT_FLOAT_EQ(block.radii.front(), 0.0f);
    EXPECT_FLOAT_EQ(block.radii[1], 1.5f);
    EXPECT_FLOAT_EQ(block.radii.back(), 90.0f);
    const float expectedAngles[] = {0.0f, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(block.angles[static_cast<std::size_t>(k)], expectedAngles[k], 1e-5f) << k;
    }
    // Radius j, angle k: positive half of scans 0..2, then the negative half of scans 1 and 2.
    const auto at = [&](int j, int k) { return block.values[static_cast<std::size_t>(j) * 5 + k]; };
    // At the centre both halves read θ index 60, and each angle keeps the value of its own scan.
    EXPECT_EQ(at(0, 0), 60000.0f);
    EXPECT_EQ(at(0, 3), 60001.0f);
    // Radius 10 on the positive half is θ index 60 + 10 = 70, here of scan 2. Angle 3 on the next
    // line is the mirrored half of scan 1, so it reads index 60 - 10 = 50.
    EXPECT_EQ(at(10, 2), 70002.0f);
    EXPECT_EQ(at(10, 3), 50001.0f);
    EXPECT_EQ(at(60, 4), 2.0f);
    EXPECT_EQ(at(60, 1), 120001.0f);
}

TEST(PolarFold, TenScansGiveTwentyOneAnglesAPartOfPiApart)
{
    const PolarBlock block = FoldPolar(SyntheticGrid(10));
    // 11 azimuths give 2 * 11 - 1 angles. The even spacing must also hold where the positive
    // halves end and the mirrored ones begin.
    ASSERT_EQ(block.angles.size(), 21u);
    for (std::size_t k = 1; k < block.angles.size(); ++k) {
        EXPECT_NEAR(block.angles[k] - block.angles[k - 1], kPi / 10, 1e-5f);
    }
}

TEST(ScaleToPercent, NormalisesToTheMaximumAndLeavesAnEmptySetUnscaled)
{
    std::vector<float> values{0.0f, 2.0f, 8.0f};
    // The values are scaled in place and the maximum before scaling is returned: 2 of 8 becomes
    // 25.
    EXPECT_FLOAT_EQ(ScaleToPercent(values, false), 8.0f);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 25.0f, 100.0f}));

    std::vector<float> empty{0.0f, 0.0f};
    // A maximum of 0 must not become a divisor, so the zeros stay as they are, in decibels too.
    EXPECT_FLOAT_EQ(ScaleToPercent(empty, true), 0.0f);
    EXPECT_EQ(empty, (std::vector<float>{0.0f, 0.0f}));

    std::vector<float> decibels{0.5f, 1.0f, 10.0f, 100.0f};
    // Values turn into 10 * log10 first, with anything below 0 dB raised to 0: 0.5 would be about
    // -3 and becomes 0. The maximum of 100 is 20 dB, so 10, which is 10 dB, ends at 50 percent.
    EXPECT_FLOAT_EQ(ScaleToPercent(decibels, true), 20.0f);
    EXPECT_EQ(decibels, (std::vector<float>{0.0f, 0.0f, 50.0f, 100.0f}));
}

TEST(SurfaceNodes, FollowTheRectangularAndPolarFormulas)
{
    ThetaPhiGrid grid;
    grid.nTheta = 2;
    grid.nScans = 2;
    grid.theta = {30.0f, 60.0f};
    grid.phi = {0.0f, kPi / 2};
    // Node 0 is θ = 30° at azimuth 0 with value 10; node 3 is θ = 60° at azimuth 90° with value
    // 40.
    grid.values = {10.0f, 20.0f, 30.0f, 40.0f};
    const SurfaceNodes rectangular = BuildSurfaceNodes(grid, false);
    const float t30 = kPi / 6;
    // In rectangular mode the distance from the centre is 90 times θ in radians, and the value is
    // the height. Node 0 therefore lies at x = -47.12, the sign coming from the mirrored x axis.
    EXPECT_NEAR(rectangular.x[0], -90.0f * t30, 1e-4f);
    EXPECT_NEAR(rectangular.y[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rectangular.z[0], 10.0f);
    EXPECT_NEAR(rectangular.x[3], 0.0f, 1e-4f);
    EXPECT_NEAR(rectangular.y[3], 90.0f * 2 * t30, 1e-4f);
    EXPECT_FLOAT_EQ(rectangular.z[3], 40.0f);

    const SurfaceNodes polar = BuildSurfaceNodes(grid, true);
    // In polar mode the value is the radius and θ leans it away from the z axis: -10 * sin 30° is
    // -5 for x, and 10 * cos 30° is 8.66 for z.
    EXPECT_NEAR(polar.x[0], -10.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(polar.z[0], 10.0f * std::cos(t30), 1e-4f);
    EXPECT_NEAR(polar.y[3], 40.0f * std::sin(2 * t30), 1e-4f);
    EXPECT_NEAR(polar.z[3], 40.0f * 0.5f, 1e-4f);
}

// Scan N is scan 0 run the other way: after averaging, both give the same node at every θ.
TEST(SurfaceNodes, TheSeamMeetsWithoutAStep)
{
    ThetaPhiGrid grid = SyntheticGrid(4, 9);
    AverageSeam(grid);
    // The partner of θ index 0 in scan 0 is θ index 8 in scan 4, which holds 8 * 1000 + 4; the
    // average is 4002.
    EXPECT_FLOAT_EQ(grid.values[0], (0.0f + 8004.0f) / 2);
    for (const bool polar : {false, true}) {
        const SurfaceNodes nodes = BuildSurfaceNodes(grid, polar);
        for (int i = 0; i < grid.nTheta; ++i) {
            const std::size_t first = static_cast<std::size_t>(i) * 5;
            // The last scan lies at π and runs against scan 0, so θ index i meets nTheta - 1 - i.
            // The 4 selects the last of the five scans in a row.
            const std::size_t mirrored = static_cast<std::size_t>(grid.nTheta - 1 - i) * 5 + 4;
            EXPECT_NEAR(nodes.x[first], nodes.x[mirrored], 1e-3f) << i;
            EXPECT_NEAR(nodes.y[first], nodes.y[mirrored], 1e-3f) << i;
            EXPECT_NEAR(nodes.z[first], nodes.z[mirrored], 1e-3f) << i;
        }
    }
}

// The expected colour is packed with red in the lowest byte, so 0x0000FF is red.
void ExpectColor(const SbColor& color, std::uint32_t colorRef)
{
    const SbColor expected = BandColorOf(colorRef);
    EXPECT_EQ(color, expected) << std::hex << colorRef;
}

TEST(BandTables, DefaultClipLevelsGiveTenBandsLowestFirst)
{
    const auto bands = BuildClipBands(9, kDefaultClipLevels.data(), kDefaultClipColors.data());
    ASSERT_TRUE(bands.has_value());
    // Nine levels with a 0 put in front make ten map values.
    EXPECT_EQ(bands->mapValues, (std::vector<float>{0.0f, 5.0f, 13.5f, 25.0f, 36.8f, 50.0f, 60.7f, 75.0f, 90.0f, 100.0f}));
    // Only the decibel table needs legend values of its own, since there the map's numbers differ
    // from those to be shown.
    EXPECT_TRUE(bands->legendValues.empty());
    // The isovalues leave out the 0 and repeat the top level instead, which keeps the count at
    // ten.
    EXPECT_EQ(bands->isovalues, (std::vector<float>{5.0f, 13.5f, 25.0f, 36.8f, 50.0f, 60.7f, 75.0f, 90.0f, 100.0f, 100.0f}));
    // For n levels there are n + 2 colours: the first repeats that of the lowest level, 1 to n
    // belong to the levels, and the last is white.
    ExpectColor(bands->colors[0], 0x5E005E);
    ExpectColor(bands->colors[1], 0x5E005E);
    ExpectColor(bands->colors[2], 0xC600C6);
    ExpectColor(bands->colors[9], 0xFFFFFF);
    ExpectColor(bands->colors[10], 0xFFFFFF);
    EXPECT_NEAR(bands->colors[8][0], 1.0f, 1e-6f);
}

TEST(BandTables, ClipCountsAtTheEdges)
{
    const std::uint16_t one[] = {1000};
    const std::uint32_t red[] = {0x0000FF};
    const auto single = BuildClipBands(1, one, red);
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(single->mapValues, (std::vector<float>{0.0f, 100.0f}));
    EXPECT_EQ(single->isovalues, (std::vector<float>{100.0f, 100.0f}));
    ExpectColor(single->colors[0], 0x0000FF);
    ExpectColor(single->colors[2], 0xFFFFFF);

    std::vector<std::uint16_t> levels(kMaxClipLevels);
    std::vector<std::uint32_t> colors(kMaxClipLevels);
    for (int i = 0; i < kMaxClipLevels; ++i) {
        // The levels descend from 1000 to 1000 - 15 * 63 = 55, so all 64 stay distinct and above
        // zero.
        levels[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1000 - 15 * i);
        colors[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    }
    const auto full = BuildClipBands(kMaxClipLevels, levels.data(), colors.data());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->mapValues.size(), 65u);
    EXPECT_EQ(full->isovalues.size(), 65u);
    ExpectColor(full->colors[65], 0xFFFFFF);
    // Colour 0 was given with the highest level, and the table reverses the order, so it ends up
    // at index 64.
    ExpectColor(full->colors[64], 0);

    EXPECT_FALSE(BuildClipBands(0, levels.data(), colors.data()).has_value());
    // The count has to be refused before the arrays are read, as they hold only 64 entries.
    EXPECT_FALSE(BuildClipBands(65, levels.data(), colors.data()).has_value());
}

TEST(BandTables, DecibelLevelsScaleTheMapAndLabelTheLegendInDecibels)
{
    const float maximum = 10.0f * std::log10(255.0f);
    const BandTable bands = BuildDecibelBands(maximum);
    // Each level is raised by the maximum, about 24.07 dB, and scaled to percent: (-20 + 24.07) /
    // 24.07 gives 16.9. The lowest entry, minus the maximum, becomes 0, while levels from -80 to
    // -30 fall below it, so the row does not ascend.
    const float expectedMap[] = {0.0f, -232.4f, -190.9f, -149.3f, -107.8f, -66.2f, -24.7f, 16.9f, 58.4f, 100.0f};
    ASSERT_EQ(bands.mapValues.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(bands.mapValues[i], expectedMap[i], 0.05f) << i;
    }
    EXPECT_EQ(bands.legendValues,
              (std::vector<float>{-maximum, -80.0f, -70.0f, -60.0f, -50.0f, -40.0f, -30.0f, -20.0f, -10.0f, 0.0f}));
    EXPECT_EQ(bands.isovalues,
              (std::vector<float>{-80.0f, -70.0f, -60.0f, -50.0f, -40.0f, -30.0f, -20.0f, -10.0f, 0.0f, 0.0f}));
    // Equality cannot tell 0 from -0, so the sign is checked separately.
    EXPECT_FALSE(std::signbit(bands.isovalues.back()));
    // The map's contours: the levels scaled like the map, sorted, those under its zero dropped.
    ASSERT_EQ(bands.mapIsovalues.size(), 4u);
    EXPECT_NEAR(bands.mapIsovalues[0], 16.9f, 0.05f);
    EXPECT_NEAR(bands.mapIsovalues[1], 58.4f, 0.05f);
    EXPECT_FLOAT_EQ(bands.mapIsovalues[2], 100.0f);
    // The 0 dB level is repeated at the end of the isovalues, so 100 appears twice here as well.
    EXPECT_FLOAT_EQ(bands.mapIsovalues[3], 100.0f);
    ExpectColor(bands.colors[0], 0x5E005E);
    ExpectColor(bands.colors[9], 0xFFFFFF);
    ExpectColor(bands.colors[8], 0x0000FF);

    const BandTable empty = BuildDecibelBands(0.0f);
    // With a maximum of 0 the result is -80 * 100, as if the divisor were 1, so no infinite or
    // undefined values arise.
    EXPECT_FLOAT_EQ(empty.mapValues[1], -8000.0f);
    EXPECT_FLOAT_EQ(empty.mapValues[9], 0.0f);
    EXPECT_EQ(empty.mapIsovalues, (std::vector<float>{0.0f, 0.0f}));
}

TEST(BandTables, PolarSurfaceBandsAreWhiteButTheLowest)
{
    auto bands = BuildClipBands(9, kDefaultClipLevels.data(), kDefaultClipColors.data());
    ASSERT_TRUE(bands.has_value());
    WhitenLevelBands(*bands);
    ExpectColor(bands->colors[0], 0x5E005E);
    // Colour 1 equalled colour 0 before the call, and it has to turn white while colour 0 stays.
    for (std::size_t band = 1; band <= 9; ++band) {
        ExpectColor(bands->colors[band], 0xFFFFFF);
    }
    BandTable decibels = BuildDecibelBands(20.0f);
    WhitenLevelBands(decibels);
    ExpectColor(decibels.colors[0], 0x5E005E);
    ExpectColor(decibels.colors[1], 0xFFFFFF);
}

} // namespace
