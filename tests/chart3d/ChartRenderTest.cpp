/*
 * Renders small scenes offscreen and compares single pixels with colours that follow from the
 * map's values. The fixture gives a mesh node its grid and colour mapping by address and places it
 * behind a camera in a separator. A test first changes that scene, then calls Render() and probes
 * the image, so changes made after the call would not show.
 */
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "chart3d/SceneQuery.h"
#include "ivf/SceneImageRenderer.h"

#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cstdlib>

using SceneQuery::Held;

namespace {

constexpr int kSize = 400;

// A flat map filling the window: values rise from 0 at the left edge to 100 at the right,
// mapped from blue to red. An orthographic camera shows one world unit per pixel.
class ChartRenderTest : public ::testing::Test {
protected:
    SceneQuery::KitClasses kitClasses;

    void SetUp() override
    {
        // The corners lie at -200 and 200, so with a camera height of 400 the world x of a pixel
        // is its column minus 200.
        const float half = kSize / 2.0f;
        const float x[] = {-half, half, -half, half};
        const float y[] = {-half, -half, half, half};
        const float values[] = {0, 100, 0, 100};
        grid.setGeometry(2, 2, x, y);
        grid.addValuesSet(0, values);
        const float levels[] = {0, 100};
        const SbColor colors[] = {SbColor(0, 0, 1), SbColor(1, 0, 0)};
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 2, levels, colors);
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
        // This check does not stop the caller, which has to assert on the image again before it
        // reads pixels.
        EXPECT_FALSE(image.isNull()) << "no offscreen GL context";
        return image;
    }

    // Declared before the map and so destroyed after it, because the map is given the addresses of
    // both objects.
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
    // Column 100 is a quarter of the way across, value 25: red 0.25 x 255 = 64 and blue 0.75 x 255
    // = 191.
    ExpectPixel(image, 100, 200, 64, 0, 191);
    ExpectPixel(image, 200, 50, 128, 0, 128);
    ExpectPixel(image, 300, 350, 191, 0, 64);
}

TEST_F(ChartRenderTest, ContourBandsAreFilledWithTheirLowerLevelsColour)
{
    PbIsovaluesList isovalues;
    const float levels[] = {50};
    isovalues.setValues(1, levels);
    map->setIsovaluesList(&isovalues);
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;

    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    // Value 25 lies below the iso-value 50 and gets the colour of 0; value 75 gets that of 50,
    // half red and half blue.
    ExpectPixel(image, 100, 200, 0, 0, 255);
    ExpectPixel(image, 300, 200, 128, 0, 128);
}

TEST_F(ChartRenderTest, LegendBeforeTheCameraStaysInWindowCoordinatesOverTheScene)
{
    // On a 400 pixel window -0.98 to -0.65 spans columns 4 to 70, so the probe at 60,8 hits the
    // background just inside the frame.
    Held<PoLinearValueLegend> legend(
        new PoLinearValueLegend(SbVec2f(-0.98f, -0.98f), SbVec2f(-0.65f, 0.98f), PoLinearValueLegend::ALL_VALUES));
    legend->set("backgroundApp.material", "diffuseColor 0.3 0.3 0.3");
    legend->set("backgroundBorderApp.material", "diffuseColor 1 0 0");
    scene->insertChild(legend.get(), 0);
    // Moves the map out of view: the centre pixel must turn black while the legend stays where it
    // was.
    camera->position = SbVec3f(5000, 0, 10);

    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    ExpectPixel(image, 60, 8, 77, 77, 77);
    ExpectPixel(image, 200, 200, 0, 0, 0);
}
