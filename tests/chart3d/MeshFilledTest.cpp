/*
 * Checks the geometry a mesh node builds by searching it for the Inventor nodes of its current
 * state, without rendering. The fixture links a polar grid, a colour mapping and the map; tests
 * change the data or the map's fields and search again. Node pointers are fetched anew after a
 * change, since the map may have rebuilt its contents. Values are stored ring by ring, so the node
 * at ring j and angle i has index 5j + i in the fixture's grid.
 */
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PbPolarGrid2D.h"
#include "chart3d/PoMeshFilled.h"
#include "chart3d/SceneQuery.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoShapeHints.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using SceneQuery::Held;

namespace {

constexpr float kPi = 3.14159265f;
const SbColor kBlue(0, 0, 1);
const SbColor kGreen(0, 1, 0);
const SbColor kRed(1, 0, 0);

// Fans the polygon out from its first point and adds the cross products of the triangles, whose
// summed length is twice the area. This holds for flat polygons; fewer than three points give 0.
float Area(const std::vector<SbVec3f>& polygon)
{
    SbVec3f normal(0, 0, 0);
    // Written as i + 1 < size because size - 1 would wrap around for an empty polygon.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        normal += (polygon[i] - polygon[0]).cross(polygon[i + 1] - polygon[0]);
    }
    return 0.5f * normal.length();
}

// A polar map of radius 90 in four quarter sectors, the values rising with the radius
// (0 at the centre, 50 at 45, 100 at the rim), coloured blue, green, red at 0, 50, 100.
class MeshFilledTest : public ::testing::Test {
protected:
    SceneQuery::KitClasses kitClasses;

    void SetUp() override
    {
        const float radii[] = {0, 45, 90};
        // The last angle repeats the direction of the first to close the circle, so four sectors
        // need five nodes per ring.
        const float angles[] = {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi};
        grid.setGeometry(3, 5, radii, angles);
        std::vector<float> values;
        for (int j = 0; j < 3; ++j) {
            // Gives all five nodes of a ring the same value: 0, 50 or 100.
            values.insert(values.end(), 5, 50.0f * static_cast<float>(j));
        }
        grid.addValuesSet(0, values.data());
        const float levels[] = {0, 50, 100};
        const SbColor colors[] = {kBlue, kGreen, kRed};
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 3, levels, colors);
        map->setMesh(&grid);
        map->setDataMapping(&mapping);
    }

    // The data objects are declared before the map, so they are still alive when it is destroyed.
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
    // Ring 2, angle 1: radius 90 at a quarter turn, which is the point (0, 90, 0). The float value
    // of pi makes x only nearly zero, hence the tolerance.
    const SbVec3f rimAtQuarter = coordinates->point[2 * 5 + 1];
    EXPECT_NEAR(rimAtQuarter[0], 0.0f, 1e-4f);
    EXPECT_NEAR(rimAtQuarter[1], 90.0f, 1e-4f);
    EXPECT_EQ(rimAtQuarter[2], 0.0f);
    // Nodes 0, 8 and 14 lie on the centre, middle and rim rings, with values 0, 50 and 100 exactly
    // at the mapping's levels.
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
    // Node 7 is on the middle ring and node 12 on the rim, so their heights equal the values 50
    // and 100.
    EXPECT_EQ(coordinates->point[7][2], 50.0f);
    EXPECT_EQ(coordinates->point[12][2], 100.0f);
    EXPECT_EQ(SceneQuery::First<SoLightModel>(*map), nullptr);
    EXPECT_NE(SceneQuery::First<SoShapeHints>(*map), nullptr);

    // Only set 0 exists. A missing height set flattens the map but does not hide it, unlike a
    // missing set of colour values.
    map->zValuesIndex = 3;
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map)->point[12][2], 0.0f) << "a missing set leaves it flat";
}

// The iso-lines at 25 and 75 cut the square map (diagonals 180) into a square of half-diagonal
// 22.5, a ring up to 67.5 and the outer ring.
TEST_F(MeshFilledTest, ContouringCutsCellsIntoBandsOfTheLowerLevelsColour)
{
    // The repeated 75 would enclose a band of no width; it must add neither a colour nor any area.
    const float levels[] = {25, 75, 75};
    isovalues.setValues(3, levels);
    map->setIsovaluesList(&isovalues);
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;

    auto* faces = SceneQuery::First<SoFaceSet>(*map);
    ASSERT_NE(faces, nullptr);
    const auto* coordinates = SceneQuery::First<SoCoordinate3>(*map);
    const auto* material = SceneQuery::First<SoMaterial>(*map);
    ASSERT_EQ(material->diffuseColor.getNum(), faces->numVertices.getNum());
    std::map<std::vector<float>, float> areaByColor;
    // The faces' points follow one another in the coordinate list, so this running index marks
    // where the next face starts.
    int first = 0;
    for (int face = 0; face < faces->numVertices.getNum(); ++face) {
        std::vector<SbVec3f> polygon;
        for (int i = 0; i < faces->numVertices[face]; ++i) {
            polygon.push_back(coordinates->point[first + i]);
        }
        first += faces->numVertices[face];
        // Faces are summed by colour, so the check does not depend on how many polygons a band is
        // cut into. The exact keys work because 25 and 75 lie halfway between levels and give
        // components of 0.5.
        const SbColor& c = material->diffuseColor[face];
        areaByColor[{c[0], c[1], c[2]}] += Area(polygon);
    }
    ASSERT_EQ(areaByColor.size(), 3u);
    // Values grow by 50 per 45 units, so 25 lies at 22.5 and 75 at 67.5. A square of half-diagonal
    // d has the area 2d², which gives 1012.5, 8100 and 7087.5 from the inside out.
    EXPECT_NEAR((areaByColor[{0, 0, 1}]), 2 * 22.5f * 22.5f, 0.05f);
    EXPECT_NEAR((areaByColor[{0, 0.5f, 0.5f}]), 2 * 67.5f * 67.5f - 2 * 22.5f * 22.5f, 0.05f);
    EXPECT_NEAR((areaByColor[{0.5f, 0.5f, 0}]), 2 * 90.0f * 90.0f - 2 * 67.5f * 67.5f, 0.05f);
}

TEST_F(MeshFilledTest, FollowsChangedDataAtTheNextTraversal)
{
    // Searching before the change makes the map show the old grid first, so the later checks would
    // notice contents that were not refreshed.
    SoCoordinate3* before = SceneQuery::First<SoCoordinate3>(*map);
    ASSERT_EQ(before->point.getNum(), 15);
    const float radii[] = {0, 30, 60, 90};
    const float angles[] = {0, kPi, 2 * kPi};
    grid.setGeometry(4, 3, radii, angles);
    const std::vector<float> values(12, 100.0f);
    grid.addValuesSet(0, values.data());

    auto* quads = SceneQuery::First<SoQuadMesh>(*map);
    EXPECT_EQ(quads->verticesPerRow.getValue(), 3);
    EXPECT_EQ(quads->verticesPerColumn.getValue(), 4);
    // Node 4 had value 0 and was blue in the old grid; in the new one it lies on the second ring
    // with value 100.
    EXPECT_EQ(SceneQuery::First<SoMaterial>(*map)->diffuseColor[4], kRed);
}

TEST_F(MeshFilledTest, DrawsNothingForMissingOrDegenerateData)
{
    map->valuesIndex = 2;
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map), nullptr);
    map->valuesIndex = 0;

    // Two radii of 0 put all nodes on the centre, so no cell has any area, however much its values
    // differ.
    const float radii[] = {0, 0};
    const float angles[] = {0, 1, 2};
    grid.setGeometry(2, 3, radii, angles);
    const std::vector<float> values{0, 10, 20, 30, 40, 50};
    grid.addValuesSet(0, values.data());
    map->coloringType = PoMeshFilled::COLOR_CONTOURING;
    EXPECT_EQ(SceneQuery::First<SoFaceSet>(*map), nullptr) << "cells of zero area are left out";

    // A single radius leaves no cells between rings.
    grid.setGeometry(1, 3, radii, angles);
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*map), nullptr);
}

// Covers both orders of destruction: data that dies before the map using it, and a map that dies
// before its data.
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
    // The grid is gone by now, so the map must have dropped its pointer instead of reading through
    // it.
    EXPECT_EQ(SceneQuery::First<SoQuadMesh>(*map), nullptr);

    auto mappingOwner = std::make_unique<PbNonLinearDataMapping2>();
    {
        Held<PoMeshFilled> shortLivedMap(new PoMeshFilled);
        shortLivedMap->setDataMapping(mappingOwner.get());
    }
    const float value = 1;
    // Changing the mapping must not reach the map destroyed above, which was once attached to it.
    mappingOwner->setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 1, &value, &kRed);
    // 5 lies above the single level 1 and takes that level's colour.
    EXPECT_EQ(mappingOwner->getColor(5), kRed);
}
