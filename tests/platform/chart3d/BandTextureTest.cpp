/*
 * Checks that colouring by texture puts a value into the same contour band as cutting the cells
 * would. ExpectBands builds ContourBands from the levels and a BandTexture over the given data
 * range, then asks both for each value. NumberedColors writes the band number into the red byte,
 * so the texel found by BandShown can be read directly as a band. A level belongs to the band
 * above it, and band 0 lies below the lowest level.
 */
#include "chart3d/BandTexture.h"
#include "chart3d/ContourBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

// Colours told apart by their red byte: band b is (b, 0, 0) / 255.
std::vector<SbColor> NumberedColors(int bands)
{
    std::vector<SbColor> colors;
    for (int band = 0; band < bands; ++band) {
        // Dividing by 255 lets the number survive the turn into a byte, which holds up to band
        // 255.
        colors.emplace_back(static_cast<float>(band) / 255.0f, 0.0f, 0.0f);
    }
    return colors;
}

// The band a texture lookup without filtering shows for a value: the texel under its coordinate.
int BandShown(const BandTexture& texture, float value)
{
    const float coordinate = texture.coordinateOf(value);
    // Each texel covers 1/kWidth of the coordinate; a coordinate of 1 would land one past the end
    // and is pulled back to the last texel.
    const int texel = std::min(BandTexture::kWidth - 1, static_cast<int>(std::floor(coordinate * BandTexture::kWidth)));
    return texture.texels()[static_cast<std::size_t>(BandTexture::kComponents * texel)];
}

struct Case {
    const char* what;
    float value;
    int band;
};

void ExpectBands(const std::vector<float>& levels, float lowest, float highest, const std::vector<Case>& cases)
{
    const ContourBands bands(levels);
    const BandTexture texture(bands, NumberedColors(bands.bandCount()), lowest, highest);
    ASSERT_EQ(texture.texels().size(), static_cast<std::size_t>(BandTexture::kComponents) * BandTexture::kWidth);
    for (const Case& c : cases) {
        EXPECT_EQ(BandShown(texture, c.value), c.band) << c.what << " (" << c.value << ")";
        EXPECT_EQ(bands.bandOf(c.value), c.band) << c.what << ": the band a split of the cells gives";
    }
}

}  // namespace

// The 3D view's default clip levels in percent (its mapping starts at 0) over a map of 0 to 100.
TEST(BandTexture, NodesOnAndBetweenClipLevelsShowTheirBand)
{
    // The lowest level equals the lowest value, so 0 is already in band 1, and ten levels reach up
    // to band 10.
    ExpectBands({0, 5, 13.5f, 25, 36.8f, 50, 60.7f, 75, 90, 100}, 0, 100,
                {{"lowest value, on the lowest level", 0, 1},
                 {"just below a level", 4.99f, 1},
                 {"on a level", 5, 2},
                 {"on a level of one decimal", 13.5f, 3},
                 {"between levels", 30, 4},
                 {"on a level not exact in binary", 36.8f, 5},
                 {"just below it", 36.79f, 4},
                 {"on a level not exact in binary", 60.7f, 7},
                 {"just below it", 60.69f, 6},
                 {"just below the top", 99.99f, 9},
                 {"the top value, on the top level", 100, 10}});
}

TEST(BandTexture, ClipLevelsATenthOfAPercentApartKeepTheirOwnBands)
{
    // These bands are a thousandth of the data range wide, so a coarser texture would lose some of
    // them.
    ExpectBands({50.0f, 50.1f, 50.2f}, 0, 100,
                {{"below", 49.99f, 0},
                 {"on the first", 50.0f, 1},
                 {"inside the first", 50.05f, 1},
                 {"on the second", 50.1f, 2},
                 {"inside the second", 50.15f, 2},
                 {"on the third", 50.2f, 3}});
    ExpectBands({1.0f, 1.1f}, 0.0f, 100.0f, {{"the lowest clip levels", 1.05f, 1}, {"", 1.1f, 2}});
}

// Decibel levels 10 dB apart over a map scaled to 100 at its largest value of 37.3 dB: 0, −10,
// −20, −30 dB lie at 100, 73.19…, 46.38…, 19.57… of the map; the others below its values.
TEST(BandTexture, DecibelLevelsShowTheirBands)
{
    std::vector<float> levels;
    for (int decibels = 0; decibels >= -80; decibels -= 10) {
        // For -40 dB this gives (-40 + 37.3) * 100 / 37.3 = -7.2, so the five levels from -40 to
        // -80 lie below zero and the map's zero falls in band 5. The levels are added highest
        // first, while bands count from the lowest.
        levels.push_back((static_cast<float>(decibels) + 37.3f) * 100.0f / 37.3f);
    }
    const float level10 = levels[1];
    const float level20 = levels[2];
    const float level30 = levels[3];
    ExpectBands(levels, 0, 100,
                {{"the map's zero", 0, 5},
                 {"just below −30 dB", level30 - 0.02f, 5},
                 {"just above −30 dB", level30 + 0.02f, 6},
                 {"just below −20 dB", level20 - 0.02f, 6},
                 {"just above −20 dB", level20 + 0.02f, 7},
                 {"just below −10 dB", level10 - 0.02f, 7},
                 {"just above −10 dB", level10 + 0.02f, 8},
                 {"the top, on 0 dB", 100, 9}});
}

TEST(BandTexture, DataOfOneValueOrOutsideTheLevels)
{
    // Lowest and highest are equal here, so the coordinate cannot come from dividing by the range
    // alone.
    ExpectBands({5, 50}, 0, 0, {{"all zero", 0, 0}});
    ExpectBands({5, 50}, 50, 50, {{"all on a level", 50, 2}});
    ExpectBands({5, 50}, 60, 80, {{"all above the levels", 70, 2}});
    ExpectBands({}, 0, 100, {{"no levels", 50, 0}});
    ExpectBands({20, 40}, 0, 5000, {{"a range wider than the texture's tenths", 30, 1}, {"", 45, 2}, {"", 4000, 2}});
}
