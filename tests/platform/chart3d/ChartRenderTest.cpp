/*
 * Renders a filled map, and once a legend, offscreen and checks single pixels or compares whole
 * pictures. The fixture sets up one flat quad whose value rises from left to right, a blue to red
 * mapping and a camera that makes pixels and world units agree, so expected colours follow from
 * the pixel column. Tests then alter the grid, the mapping, the levels or the colouring through
 * the shared fixture members before calling Render().
 */
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "ivf/SceneImageRenderer.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using SceneQuery::Held;

namespace {

constexpr int kSize = 400;

// A flat map filling the window: values rise from 0 at the left edge to 100 at the right,
// mapped from blue to red. An orthographic camera shows one world unit per pixel.
class ChartRenderTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the kits below and destroyed after them.
    SceneQuery::KitClasses kitClasses;

    void SetUp() override
    {
        const float half = kSize / 2.0f;
        const float x[] = {-half, half, -half, half};
        const float y[] = {-half, -half, half, half};
        const float values[] = {0, 100, 0, 100};
        grid.setGeometry(2, 2, x, y);
        grid.addValuesSet(0, values);
        const float levels[] = {0, 100};
        const SbColor colors[] = {SbColor(0, 0, 1), SbColor(1, 0, 0)};
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 2, levels, colors);
        // The map gets addresses of fixture members; these are declared ahead of it and so outlive
        // it.
        map->setMesh(&grid);
        map->setDataMapping(&mapping);

        camera->position = SbVec3f(0, 0, 10);
        camera->height = static_cast<float>(kSize);
        camera->nearDistance = 1;
        camera->farDistance = 20;
        scene->addChild(camera);
        scene->addChild(map.get());
    }

    QImage Render()
    {
        QImage image = RenderSceneToImage(*scene, QSize(kSize, kSize), SbColor(0, 0, 0));
        EXPECT_FALSE(image.isNull()) << "no offscreen GL context";
        return image;
    }

    PbCartesianGrid2D grid;
    PbNonLinearDataMapping2 mapping;
    Held<PoMeshFilled> map{new PoMeshFilled};
    Held<SoSeparator> scene{new SoSeparator};
    SoOrthographicCamera* camera = new SoOrthographicCamera;
};

void ExpectPixel(const QImage& image, int x, int y, int red, int green, int blue)
{
    const QRgb pixel = image.pixel(x, y);
    EXPECT_LE(std::abs(qRed(pixel) - red), 2) << "at " << x << "," << y;
    EXPECT_LE(std::abs(qGreen(pixel) - green), 2) << "at " << x << "," << y;
    EXPECT_LE(std::abs(qBlue(pixel) - blue), 2) << "at " << x << "," << y;
}

}  // namespace

TEST_F(ChartRenderTest, MappedColoursAreInterpolatedAcrossTheMap)
{
    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    // Column 100 shows 100.5 / 4 = 25.1, so red is 0.251 * 255 = 64 and blue the remaining 191;
    // the row plays no part.
    ExpectPixel(image, 100, 200, 64, 0, 191);
    ExpectPixel(image, 200, 50, 128, 0, 128);
    ExpectPixel(image, 300, 350, 191, 0, 64);
}

// Pixel column x shows the value (x + 0.5) / 4: the edges at 25, 50 and 75 fall between columns
// 99 and 100, 199 and 200, 299 and 300.
TEST_F(ChartRenderTest, ContourBandsAreFilledWithTheirLowerLevelsColourUpToTheirEdges)
{
    PbIsovaluesList isovalues;
    const float levels[] = {25, 50, 75};
    // Three levels make four bands. A band shows the mapped colour of its lower edge, 0.25 * 255 =
    // 64 red from 25 up, and the lowest band shows the blue of value 0.
    isovalues.setValues(3, levels);
    map->setIsovaluesList(&isovalues);
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;

    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    const struct {
        int x;
        int red, green, blue;
    } columns[] = {{0, 0, 0, 255},     {99, 0, 0, 255},    {100, 64, 0, 191}, {199, 64, 0, 191},
                   {200, 128, 0, 128}, {299, 128, 0, 128}, {300, 191, 0, 64}, {399, 191, 0, 64}};
    for (const auto& column : columns) {
        for (const int y : {1, 200, 398}) {
            ExpectPixel(image, column.x, y, column.red, column.green, column.blue);
        }
    }
}

// The right half lies exactly on the level: all of it belongs to the band from that level up.
TEST_F(ChartRenderTest, AContourPlateauOnALevelShowsTheBandAboveIt)
{
    const float half = kSize / 2.0f;
    const float x[] = {-half, 0, half, -half, 0, half};
    const float y[] = {-half, -half, -half, half, half, half};
    const float values[] = {0, 50, 50, 0, 50, 50};
    // Replaces the 2 by 2 grid from SetUp. The left cell rises from 0 to 50 and the right cell is
    // 50 throughout, meeting at pixel 200.
    grid.setGeometry(2, 3, x, y);
    grid.addValuesSet(0, values);
    PbIsovaluesList isovalues;
    const float level = 50;
    isovalues.setValues(1, &level);
    map->setIsovaluesList(&isovalues);
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;

    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    for (const int column : {201, 300, 399}) {
        for (const int row : {0, 137, 200, 399}) {
            ExpectPixel(image, column, row, 128, 0, 128);
        }
    }
    // The value here is about 25, below the one level, so the lowest band's blue shows instead of
    // a mix.
    ExpectPixel(image, 100, 200, 0, 0, 255);
}

// A lit dome under two lights (as a viewer's headlight adds one), bright enough to saturate:
// each band looks as the dome does in a mapped material of the band's colour.
TEST_F(ChartRenderTest, LitContourBandsLookAsAMaterialOfTheirColour)
{
    constexpr int kNodes = 21;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> heights;
    for (int row = 0; row < kNodes; ++row) {
        for (int column = 0; column < kNodes; ++column) {
            const float u = static_cast<float>(column) / (kNodes - 1) * 2 - 1;
            const float v = static_cast<float>(row) / (kNodes - 1) * 2 - 1;
            x.push_back(u * kSize / 2);
            y.push_back(v * kSize / 2);
            // A sphere cap of radius 150 * sqrt(2) = 212 that reaches zero at the corners, where
            // rounding could push the sum below zero; max keeps the root valid.
            heights.push_back(150.0f * std::sqrt(std::max(0.0f, 2.0f - u * u - v * v)));
        }
    }
    grid.setGeometry(kNodes, kNodes, x.data(), y.data());
    // The value is 30 everywhere, in the band from 25 to 50, and both mapping colours are the
    // same, so the pictures can differ through lighting alone.
    grid.addValuesSet(0, std::vector<float>(x.size(), 30.0f).data());
    grid.addValuesSet(1, heights.data());
    const float levels[] = {0, 100};
    const SbColor colors[] = {SbColor(0.8f, 0.3f, 0.05f), SbColor(0.8f, 0.3f, 0.05f)};
    mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 2, levels, colors);
    PbIsovaluesList isovalues;
    const float bandLevels[] = {25, 50};
    isovalues.setValues(2, bandLevels);
    map->setIsovaluesList(&isovalues);
    map->zValuesIndex = 1;
    // The dome rises to 212, so the camera is moved above it and the far plane out beyond the map.
    camera->position = SbVec3f(0, 0, 500);
    camera->farDistance = 1000;
    for (const SbVec3f& direction : {SbVec3f(0, 0, -1), SbVec3f(-0.5f, 0.4f, -0.6f)}) {
        auto* light = new SoDirectionalLight;
        light->direction = direction;
        // Index 1 is just behind the camera and ahead of the map, as a light acts only on what is
        // visited after it.
        scene->insertChild(light, 1);
    }

    const QImage mapped = Render();
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;
    const QImage contoured = Render();
    ASSERT_FALSE(mapped.isNull());
    ASSERT_FALSE(contoured.isNull());
    // Lit per node, the mapped colour saturates at nodes, the band's after the lookup; the two
    // part by a few levels where saturation begins between nodes.
    int brightest = 0;
    int largestDifference = 0;
    double differences = 0;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const QRgb expected = mapped.pixel(column, row);
            const QRgb shown = contoured.pixel(column, row);
            brightest = std::max(brightest, qRed(expected));
            for (const int difference : {qRed(shown) - qRed(expected), qGreen(shown) - qGreen(expected),
                                         qBlue(shown) - qBlue(expected)}) {
                largestDifference = std::max(largestDifference, std::abs(difference));
                differences += std::abs(difference);
            }
        }
    }
    EXPECT_LE(largestDifference, 10);
    EXPECT_LT(differences / (3.0 * kSize * kSize), 0.5);
    EXPECT_EQ(brightest, 255) << "the lights saturate the brightest part";
}

TEST_F(ChartRenderTest, LegendBeforeTheCameraStaysInWindowCoordinatesOverTheScene)
{
    Held<PoLinearValueLegend> legend(
        new PoLinearValueLegend(SbVec2f(-0.98f, -0.98f), SbVec2f(-0.65f, 0.98f), PoLinearValueLegend::ALL_VALUES));
    legend->set("backgroundApp.material", "diffuseColor 0.3 0.3 0.3");
    legend->set("backgroundBorderApp.material", "diffuseColor 1 0 0");
    // In front of the camera, so no scene camera is in effect when the legend is visited.
    scene->insertChild(legend.get(), 0);
    // Far off to the side the map leaves the view, so the window centre is black, while the legend
    // keeps its place.
    camera->position = SbVec3f(5000, 0, 10);

    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    // The left edge at -0.98 is pixel 4 and the right at -0.65 is pixel 70, so column 60 is
    // inside; 0.3 * 255 rounds to 77.
    ExpectPixel(image, 60, 8, 77, 77, 77);
    ExpectPixel(image, 200, 200, 0, 0, 0);
}
