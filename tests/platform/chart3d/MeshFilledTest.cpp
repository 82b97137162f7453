/*
 * Checks the nodes a filled mesh builds from a grid, its values and a colour mapping, with
 * isovalues added for contouring. The fixture connects a small polar grid to the mesh; a test then
 * changes a setting or the data and looks up nodes with SceneQuery::First. Each lookup traverses
 * the mesh first, which brings its geometry up to date, so nodes are fetched again after a change
 * instead of reusing earlier pointers. The last test covers the lifetimes of the data objects.
 */
#include "chart3d/BandTexture.h"
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PbPolarGrid2D.h"
#include "chart3d/PoMeshFilled.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTextureCoordinate2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using SceneQuery::Held;

namespace {

constexpr float kPi = 3.14159265f;
const SbColor kBlue(0, 0, 1);
const SbColor kGreen(0, 1, 0);
const SbColor kRed(1, 0, 0);

// A polar map of radius 90 in four quarter sectors, the values rising with the radius
// (0 at the centre, 50 at 45, 100 at the rim), coloured blue, green, red at 0, 50, 100.
class MeshFilledTest : public ::testing::Test {
protected:
    SceneQuery::KitClasses kitClasses;

    void SetUp() override
    {
        const float radii[] = {0, 45, 90};
        // The fifth angle repeats the direction of the first to close the circle, so four sectors
        // need five nodes a ring.
        const float angles[] = {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi};
        // Nodes are numbered ring by ring, 5 * ring + angle, 15 in all; the indices expected in
        // the tests rest on this.
        grid.setGeometry(3, 5, radii, angles);
        std::vector<float> values;
        for (int j = 0; j < 3; ++j) {
            values.insert(values.end(), 5, 50.0f * static_cast<float>(j));
        }
        grid.addValuesSet(0, values.data());
        const float levels[] = {0, 50, 100};
        const SbColor colors[] = {kBlue, kGreen, kRed};
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 3, levels, colors);
        map->setMesh(&grid);
        map->setDataMapping(&mapping);
    }

    PbPolarGrid2D grid;
    PbNonLinearDataMapping2 mapping;
    PbIsovaluesList isovalues;
    Held<PoMeshFilled> map{new PoMeshFilled};
};

}  // namespace

TEST_F(MeshFilledTest, FlatMappedMapHasOneColouredNodePerGridNode)
{
    auto* quads = SceneQuery::First<SoQuadMesh>(*map);
    ASSERT_NE(quads, nullptr);
    EXPECT_EQ(quads->verticesPerRow.getValue(), 5);
    EXPECT_EQ(quads->verticesPerColumn.getValue(), 3);
    auto* coordinates = SceneQuery::First<SoCoordinate3>(*map);
    auto* material = SceneQuery::First<SoMaterial>(*map);
    ASSERT_EQ(coordinates->point.getNum(), 15);
    ASSERT_EQ(material->diffuseColor.getNum(), 15);
    // Node 11 is ring 2 at pi / 2, that is radius 90 straight along y; z stays 0 as no z values
    // set has been chosen.
    const SbVec3f rimAtQuarter = coordinates->point[2 * 5 + 1];
    EXPECT_NEAR(rimAtQuarter[0], 0.0f, 1e-4f);
    EXPECT_NEAR(rimAtQuarter[1], 90.0f, 1e-4f);
    EXPECT_EQ(rimAtQuarter[2], 0.0f);
    EXPECT_EQ(material->diffuseColor[0], kBlue);
    EXPECT_EQ(material->diffuseColor[5 + 3], kGreen);
    EXPECT_EQ(material->diffuseColor[14], kRed);
    auto* lightModel = SceneQuery::First<SoLightModel>(*map);
    ASSERT_NE(lightModel, nullptr) << "a flat map shows its exact colours";
    EXPECT_EQ(lightModel->model.getValue(), SoLightModel::BASE_COLOR);
}

TEST_F(MeshFilledTest, HeightsComeFromTheZValuesSetAndTheSurfaceIsLit)
{
    map->zValuesIndex = 0;
    auto* coordinates = SceneQuery::First<SoCoordinate3>(*map);
    ASSERT_EQ(coordinates->point.getNum(), 15);
    // Node 7 is on the middle ring and node 12 on the rim, so their heights equal their values, 50
    // and 100.
    EXPECT_EQ(coordinates->point[7][2], 50.0f);
    EXPECT_EQ(coordinates->point[12][2], 100.0f);
    // With no light model node in the mesh the default lit model applies, unlike the flat map's
    // BASE_COLOR.
    EXPECT_EQ(SceneQuery::First<SoLightModel>(*map), nullptr);
    EXPECT_NE(SceneQuery::First<SoShapeHints>(*map), nullptr);

    map->zValuesIndex = 3;
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map)->point[12][2], 0.0f) << "a missing set leaves it flat";
}

// Contouring draws the mapped mesh, each node looking up its band's colour in a one-row texture
// (levels 25 and 75: the centre in the band below 25, the middle ring in the band from 25, the
// rim in the band from 75), without filtering.
TEST_F(MeshFilledTest, ContouringLooksUpEachNodesBandInAOneRowTexture)
{
    const float levels[] = {25, 75, 75};
    isovalues.setValues(3, levels);
    map->setIsovaluesList(&isovalues);
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;

    auto* quads = SceneQuery::First<SoQuadMesh>(*map);
    ASSERT_NE(quads, nullptr);
    EXPECT_EQ(quads->verticesPerRow.getValue(), 5);
    EXPECT_EQ(quads->verticesPerColumn.getValue(), 3);
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map)->point.getNum(), 15);
    const auto* coordinates = SceneQuery::First<SoTextureCoordinate2>(*map);
    const auto* texture = SceneQuery::First<SoTexture2>(*map);
    const auto* complexity = SceneQuery::First<SoComplexity>(*map);
    ASSERT_NE(coordinates, nullptr);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(complexity, nullptr);
    EXPECT_LT(complexity->textureQuality.getValue(), 0.2f) << "below the library's limit for linear filtering";
    ASSERT_EQ(coordinates->point.getNum(), 15);
    SbVec2s size;
    int components = 0;
    const unsigned char* texels = texture->image.getValue(size, components);
    ASSERT_EQ(size, SbVec2s(static_cast<short>(BandTexture::kWidth), 1));
    ASSERT_EQ(components, BandTexture::kComponents);
    const auto colourAt = [&](int node) {
        // The texel an unfiltered lookup picks: the coordinate times the width, rounded down. A
        // coordinate of 1 would give kWidth, one past the end, hence the limit.
        const int texel = std::min(BandTexture::kWidth - 1,
                                   static_cast<int>(coordinates->point[node][0] * BandTexture::kWidth));
        const unsigned char* rgb = texels + BandTexture::kComponents * texel;
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    for (int angle = 0; angle < 5; ++angle) {
        // The upper bands have the colour mapped at their lower level: 25 is halfway from blue at
        // 0 to green at 50, and 75 halfway from green to red at 100, so two channels get 255 / 2,
        // rounded to 128. The band below 25 has no lower level and shows the blue of 0.
        EXPECT_EQ(colourAt(angle), (std::vector<int>{0, 0, 255}));
        EXPECT_EQ(colourAt(5 + angle), (std::vector<int>{0, 128, 128}));
        EXPECT_EQ(colourAt(10 + angle), (std::vector<int>{128, 128, 0}));
    }
    ASSERT_NE(SceneQuery::First<SoMaterial>(*map), nullptr);
    EXPECT_EQ(SceneQuery::First<SoMaterial>(*map)->diffuseColor[0], SbColor(1, 1, 1))
        << "a flat map shows the texture's exact colours";
}

TEST_F(MeshFilledTest, FollowsChangedDataAtTheNextTraversal)
{
    SoCoordinate3* before = SceneQuery::First<SoCoordinate3>(*map);
    // This first lookup builds the old mesh, so the checks below need a real rebuild to pass.
    ASSERT_EQ(before->point.getNum(), 15);
    const float radii[] = {0, 30, 60, 90};
    const float angles[] = {0, kPi, 2 * kPi};
    grid.setGeometry(4, 3, radii, angles);
    const std::vector<float> values(12, 100.0f);
    grid.addValuesSet(0, values.data());

    auto* quads = SceneQuery::First<SoQuadMesh>(*map);
    EXPECT_EQ(quads->verticesPerRow.getValue(), 3);
    EXPECT_EQ(quads->verticesPerColumn.getValue(), 4);
    // Node 4 is now on the second of four rings with value 100, hence red; in the old grid it was
    // at the centre and blue.
    EXPECT_EQ(SceneQuery::First<SoMaterial>(*map)->diffuseColor[4], kRed);
}

TEST_F(MeshFilledTest, DrawsNothingForMissingOrDegenerateData)
{
    map->valuesIndex = 2;
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map), nullptr);
    map->valuesIndex = 0;

    // A single ring has no neighbour to form quads with.
    const float radii[] = {0};
    const float angles[] = {0, 1, 2};
    grid.setGeometry(1, 3, radii, angles);
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map), nullptr);
}

TEST_F(MeshFilledTest, OutlivesOrForgetsItsDataObjects)
{
    {
        PbCartesianGrid2D shortLived;
        const float xy[] = {0, 1, 2, 3};
        shortLived.setGeometry(2, 2, xy, xy);
        shortLived.addValuesSet(0, xy);
        map->setMesh(&shortLived);
        EXPECT_NE(SceneQuery::First<SoQuadMesh>(*map), nullptr);
    }
    // The grid is gone while the mesh lives on, so the mesh must have dropped its pointer to it
    // and have nothing to draw.
    EXPECT_EQ(SceneQuery::First<SoQuadMesh>(*map), nullptr);

    // The other way round: the mesh dies first, and changing the mapping afterwards must not reach
    // the deleted mesh.
    auto mappingOwner = std::make_unique<PbNonLinearDataMapping2>();
    {
        Held<PoMeshFilled> shortLivedMap(new PoMeshFilled);
        shortLivedMap->setDataMapping(mappingOwner.get());
    }
    const float value = 1;
    mappingOwner->setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 1, &value, &kRed);
    // With a single level, at 1, a value above it takes that level's colour.
    EXPECT_EQ(mappingOwner->getColor(5), kRed);
}
