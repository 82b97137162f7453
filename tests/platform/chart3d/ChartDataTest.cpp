/*
 * Checks the data side of the charts without building a scene: colour mapping, number formats, the
 * two grids and the helpers for axis graduations. Two of the mapping tests share a table of levels
 * and colours, listed from highest to lowest, which they turn round before handing it over.
 * Colours are compared with a small tolerance as they come from interpolation.
 */
#include "chart3d/KitGeometry.h"
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PbNumericDisplayFormat.h"
#include "chart3d/PbPolarGrid2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

SbColor FromColorRef(unsigned colorRef)
{
    // Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
    return SbColor(static_cast<float>(colorRef & 0xFF) / 255.0f, static_cast<float>((colorRef >> 8) & 0xFF) / 255.0f,
                   static_cast<float>((colorRef >> 16) & 0xFF) / 255.0f);
}

void ExpectColor(const SbColor& actual, const SbColor& expected)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
    }
}

// The default clip levels (percent, highest first) and colours of the scene views.
const std::vector<float> kLevels{100, 90, 75, 60.7f, 50, 36.8f, 25, 13.5f, 5};
// Matched to kLevels by index: 100 is white, 90 red and 5 the dark purple 0x5E005E.
const std::vector<unsigned> kColors{0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF80, 0x00A400,
                                    0xFF0000, 0xFF3C9D, 0xC600C6, 0x5E005E};

}  // namespace

TEST(NonLinearDataMapping, InterpolatesBetweenClipLevelsAndClampsOutside)
{
    const int n = 9;
    std::vector<float> values(n + 1);
    std::vector<SbColor> colors(n + 2);
    for (int i = 0; i < n; ++i) {
        // Turns the lists into ascending order: 100 moves from index 0 to 9 and 5 from index 8 to
        // 1, leaving index 0 for the added zero.
        values[n - i] = kLevels[i];
        colors[n - i] = FromColorRef(kColors[i]);
    }
    values[0] = 0;
    // Zero takes the colour of the 5 percent level, so everything between them is one flat purple,
    // as the lookup at 2.5 shows.
    colors[0] = FromColorRef(kColors[n - 1]);
    colors[n + 1] = SbColor(1, 1, 1);
    PbNonLinearDataMapping2 mapping;
    mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, n + 1, values.data(), colors.data());

    const SbColor white(1, 1, 1);
    const SbColor red(1, 0, 0);
    const SbColor purple = FromColorRef(0x5E005E);
    ExpectColor(mapping.getColor(100), white);
    ExpectColor(mapping.getColor(90), red);
    ExpectColor(mapping.getColor(95), SbColor(1, 0.5f, 0.5f));
    ExpectColor(mapping.getColor(2.5f), purple);
    ExpectColor(mapping.getColor(-5), purple);
    ExpectColor(mapping.getColor(250), white);
    // NaN compares false with every number, so it has no place among the levels; it is expected to
    // get the lowest colour.
    ExpectColor(mapping.getColor(std::numeric_limits<float>::quiet_NaN()), purple);
}

TEST(NonLinearDataMapping, SortsUnsortedDecibelPairsKeepingEachColourWithItsValue)
{
    const float max = 10.0f * std::log10(255.0f);
    std::vector<float> a(10);
    std::vector<SbColor> colors(11);
    for (int j = 0; j <= 8; ++j) {
        const float d = -10.0f * static_cast<float>(j);
        a[9 - j] = (d + max) * 100.0f / max;
        colors[9 - j] = FromColorRef(kColors[j]);
    }
    // Index 0 holds 0 while index 1 holds (-80 + 24.07) * 100 / 24.07 = -232.4, so the input is
    // not ascending and the mapping has to move pairs.
    a[0] = 0;
    colors[0] = FromColorRef(kColors[8]);
    PbNonLinearDataMapping2 mapping;
    mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 10, a.data(), colors.data());

    const auto& levels = mapping.levels();
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_NEAR(levels.front().value, -232.4f, 0.1f);
    for (std::size_t k = 1; k < levels.size(); ++k) {
        EXPECT_LE(levels[k - 1].value, levels[k].value);
    }
    for (int k = 0; k < 10; ++k) {
        ExpectColor(mapping.getColor(a[k]), colors[k]);
    }
}

TEST(NonLinearDataMapping, RepeatedValuesGiveAStepWithoutDividingByZero)
{
    const float values[] = {0, 50, 50, 100};
    const SbColor colors[] = {SbColor(0, 0, 0), SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
    PbNonLinearDataMapping2 mapping;
    mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 4, values, colors);

    ExpectColor(mapping.getColor(25), SbColor(0.5f, 0, 0));
    // At the repeated value the later colour wins: up to 50 black runs to red, from 50 on green
    // runs to blue.
    ExpectColor(mapping.getColor(50), SbColor(0, 1, 0));
    ExpectColor(mapping.getColor(75), SbColor(0, 0.5f, 0.5f));
}

TEST(NumericDisplayFormat, PrintsOneDecimalAsTheLegendsShowThem)
{
    PbNumericDisplayFormat format;
    format.setFormat(PbNumericDisplayFormat::FLOAT_FORMAT, 0, 1);
    EXPECT_EQ(format.format(13.5f), "13.5");
    EXPECT_EQ(format.format(-80.0f), "-80.0");
    EXPECT_EQ(format.format(100.0f), "100.0");
    EXPECT_EQ(format.format(0.0f), "0.0");
    format.setFormat(PbNumericDisplayFormat::FLOAT_FORMAT, 1, 2);
    EXPECT_EQ(format.format(135.0f), "13.50");
}

TEST(PolarGrid2D, PlacesNodesByRadiusAndAngleAndCopiesItsArrays)
{
    std::vector<float> radii{0, 1, 2};
    std::vector<float> angles{0, kPi / 2, kPi};
    PbPolarGrid2D grid;
    grid.setGeometry(3, 3, radii.data(), angles.data());
    std::vector<float> values{0, 1, 2, 3, 4, 5, 6, 7, 8};
    grid.addValuesSet(0, values.data());
    // Altering the caller's arrays must not reach the grid, so the checks below still find radius
    // 2 and value 7.
    radii[2] = 99;
    values[7] = 99;

    EXPECT_EQ(grid.nodeCount(), 9);
    const SbVec2f node = grid.nodePosition(2, 1);
    EXPECT_NEAR(node[0], 0.0f, 1e-5f);
    EXPECT_NEAR(node[1], 2.0f, 1e-5f);
    EXPECT_EQ(grid.nodePosition(0, 2), SbVec2f(0, 0));
    ASSERT_NE(grid.valuesSet(0), nullptr);
    EXPECT_EQ((*grid.valuesSet(0))[7], 7.0f);
    EXPECT_EQ(grid.valuesSet(1), nullptr);
    EXPECT_EQ(grid.valuesSet(-1), nullptr);

    grid.setGeometry(2, 3, radii.data(), angles.data());
    EXPECT_EQ(grid.valuesSet(0), nullptr) << "values of the old shape dropped";
}

TEST(CartesianGrid2D, TakesOneCoordinatePairPerNodeInRowMajorOrder)
{
    const float x[] = {0, 1, 2, 3, 4, 5};
    const float y[] = {10, 11, 12, 13, 14, 15};
    PbCartesianGrid2D grid;
    grid.setGeometry(2, 3, x, y);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.nodePosition(1, 2), SbVec2f(5, 15));

    grid.setGeometry(0, 3, x, y);
    EXPECT_EQ(grid.nodeCount(), 0);
}

TEST(KitGeometry, ChoosesNiceGraduationStepsAndPrintsThem)
{
    struct Case {
        float range;
        float step;
    };
    // The steps cut the ranges above zero into five or six parts; a range of 0 still gets a step
    // of 1, not 0.
    for (const Case& c : {Case{90, 15}, Case{360, 60}, Case{1, 0.2f}, Case{100, 20}, Case{250, 50}, Case{0, 1}}) {
        EXPECT_NEAR(KitGeometry::NiceStep(c.range), c.step, 1e-4f) << "range " << c.range;
    }
    EXPECT_EQ(KitGeometry::FormatGraduation(45.0f, 15.0f), "45");
    EXPECT_EQ(KitGeometry::FormatGraduation(0.4f, 0.2f), "0.4");
    // The step sets the decimals, two for 0.25, and a tiny negative value must not print as -0.00.
    EXPECT_EQ(KitGeometry::FormatGraduation(-1e-7f, 0.25f), "0.00");
    EXPECT_EQ(KitGeometry::CharactersOf("90\u00B0"), (std::vector<std::string>{"9", "0", "\u00B0"}));
}
