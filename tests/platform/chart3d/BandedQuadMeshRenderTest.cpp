/*
 * Draws the same lit, rippled surface offscreen with SoQuadMesh and with BandedQuadMesh and
 * requires identical pictures. RippledSurface builds the scene around whichever mesh it is given,
 * so the mesh class is the sole difference between the two. The test runs once with a colour per
 * vertex and once with a texture, as both must carry on correctly from one band of triangles to
 * the next.
 */
#include "chart3d/BandedQuadMesh.h"
#include "ivf/SceneImageRenderer.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTextureCoordinate2.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using SceneQuery::Held;

namespace {

constexpr int kSize = 300;
// Enough rows for several bands of triangles.
constexpr int kRows = 60;
constexpr int kColumns = 120;
// The grid has 59 * 2 * 119 = 14042 triangles, which must fill more than three bands for the joins
// between bands to be drawn. If the band size grows past that, this stops the build until the grid
// is enlarged.
static_assert((kRows - 1) * 2 * (kColumns - 1) > 3 * BandedQuadMesh::kTrianglesPerBand);

enum class Colouring { PerVertexColours, BandTexture };

// A lit, rippled surface over the window, coloured per node or through a texture, drawn by the
// given mesh node. Unreferenced: the caller holds it.
SoSeparator* RippledSurface(SoQuadMesh* mesh, Colouring colouring)
{
    auto* scene = new SoSeparator;
    auto* camera = new SoOrthographicCamera;
    camera->position = SbVec3f(0, -150, 200);
    camera->pointAt(SbVec3f(0, 0, 0));
    camera->height = 260;
    camera->nearDistance = 1;
    camera->farDistance = 1000;
    scene->addChild(camera);
    scene->addChild(new SoDirectionalLight);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    // No normals are supplied, so they are generated, and facets meeting at less than 0.8 radians
    // are shaded smoothly. Normals worked out for one band alone would show as a seam at its edge.
    hints->creaseAngle = 0.8f;
    scene->addChild(hints);

    auto* coordinates = new SoCoordinate3;
    std::vector<SbColor> colours;
    std::vector<SbVec2f> textureCoordinates;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row by row numbering, the order in which a quad mesh with kColumns vertices per row
            // reads its points.
            const int node = row * kColumns + column;
            const float x = (column - kColumns / 2) * 2.0f;
            const float y = (row - kRows / 2) * 3.0f;
            const float z = 20.0f * std::sin(x / 15.0f) * std::cos(y / 20.0f);
            coordinates->point.set1Value(node, x, y, z);
            const float share = static_cast<float>(node) / (kRows * kColumns);
            colours.emplace_back(share, 1.0f - share, std::fabs(z) / 20.0f);
            // z runs from -20 to 20 and so maps to 0 to 1 across the four texels; 0.5 is the
            // middle of the single row.
            textureCoordinates.emplace_back((z + 20.0f) / 40.0f, 0.5f);
        }
    }
    scene->addChild(coordinates);
    if (colouring == Colouring::PerVertexColours) {
        auto* material = new SoMaterial;
        material->diffuseColor.setValues(0, static_cast<int>(colours.size()), colours.data());
        scene->addChild(material);
        auto* binding = new SoMaterialBinding;
        binding->value = SoMaterialBinding::PER_VERTEX;
        scene->addChild(binding);
    } else {
        auto* coordinatesOfTexture = new SoTextureCoordinate2;
        coordinatesOfTexture->point.setValues(0, static_cast<int>(textureCoordinates.size()), textureCoordinates.data());
        scene->addChild(coordinatesOfTexture);
        auto* texture = new SoTexture2;
        const std::array<std::uint8_t, 12> texels{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        texture->image.setValue(SbVec2s(4, 1), 3, texels.data());
        scene->addChild(texture);
    }
    mesh->verticesPerRow = kColumns;
    mesh->verticesPerColumn = kRows;
    scene->addChild(mesh);
    return scene;
}

QImage Render(SoNode& scene)
{
    QImage image = RenderSceneToImage(scene, QSize(kSize, kSize), SbColor(0, 0, 0));
    // ASSERT needs a function returning void, so a null image is reported here and still returned.
    EXPECT_FALSE(image.isNull()) << "no offscreen GL context";
    return image;
}

class BandedQuadMeshRenderTest : public ::testing::TestWithParam<Colouring> {
protected:
    SceneQuery::KitClasses kitClasses;
};

}  // namespace

// Drawn in bands, the surface shows every pixel as the library's quad mesh shows it.
TEST_P(BandedQuadMeshRenderTest, DrawsThePicturesOfTheLibrarysQuadMesh)
{
    const Held<SoSeparator> reference{RippledSurface(new SoQuadMesh, GetParam())};
    const Held<SoSeparator> banded{RippledSurface(new BandedQuadMesh, GetParam())};
    const QImage expected = Render(*reference);
    const QImage drawn = Render(*banded);
    ASSERT_EQ(drawn.size(), expected.size());
    // Two empty pictures would be equal as well, so the centre must differ from the black
    // background.
    EXPECT_NE(expected.pixel(kSize / 2, kSize / 2), qRgb(0, 0, 0)) << "the surface is in view";
    EXPECT_TRUE(drawn == expected);
}

INSTANTIATE_TEST_SUITE_P(Colourings, BandedQuadMeshRenderTest,
                         ::testing::Values(Colouring::PerVertexColours, Colouring::BandTexture));
