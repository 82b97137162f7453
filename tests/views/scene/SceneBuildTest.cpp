/*
 * Builds the topographic and the 3D scene from synthetic grids and checks node order, node values
 * and what a second build leaves in place. The data passes through the scaling, folding or seam
 * helpers first and reaches Build together with a band table. Build returns true when it creates
 * the nodes and false when it refills existing ones, so false is no failure here. The fixture
 * initialises the chart node classes before a scene is made.
 */
#include "views/scene/ModelScene.h"
#include "views/scene/TopographicScene.h"

#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PoBase.h"
#include "chart3d/PoAngularAxis.h"
#include "chart3d/PoCircleCenterRadius.h"
#include "chart3d/PoLinearAxis.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "chart3d/PoPolarLinAxis.h"
#include "chart3d/ViewportBesideTaken.h"

#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// A bell-shaped set that is the same in every scan: the peak lies at θ = 0 and the value falls to
// 1/e of it at ±30°. n scans give n + 1 azimuths from 0 to π with both ends included; n must be at
// least 1 because the azimuth step divides by it.
ThetaPhiGrid Grid(int n, float peak)
{
    ThetaPhiGrid grid;
    grid.nTheta = 121;
    grid.nScans = n + 1;
    for (int i = 0; i < grid.nTheta; ++i) {
        // Index 0 is -90°, index 60 is 0° and index 120 is 90°.
        grid.theta.push_back(-90.0f + 1.5f * static_cast<float>(i));
    }
    for (int k = 0; k <= n; ++k) {
        grid.phi.push_back(static_cast<float>(k) * kPi / static_cast<float>(n));
    }
    // The scan varies fastest, so the value of θ index i and scan k lies at i * (n + 1) + k.
    for (int i = 0; i < grid.nTheta; ++i) {
        for (int k = 0; k <= n; ++k) {
            const float t = grid.theta[static_cast<std::size_t>(i)] / 30.0f;
            grid.values.push_back(peak * std::exp(-t * t));
        }
    }
    return grid;
}

std::vector<SoNode*> Children(SoSeparator& separator)
{
    std::vector<SoNode*> children;
    for (int i = 0; i < separator.getNumChildren(); ++i) {
        children.push_back(separator.getChild(i));
    }
    return children;
}

class SceneBuild : public ::testing::Test {
protected:
    // The test framework constructs the fixture anew for each test, so init is called more than
    // once in a process.
    SceneBuild() { PoBase::init(); }
};

TEST_F(SceneBuild, TopographicSceneIsBuiltOnceInItsOrderAndRefilledAfter)
{
    TopographicScene scene;
    ThetaPhiGrid grid = Grid(10, 200.0f);
    // Scaling comes before folding because FoldPolar returns a block of its own, which later
    // changes to the grid would not reach. The peak of 200 becomes 100.
    ScaleToPercent(grid.values, false);
    const PolarBlock block = FoldPolar(grid);
    const auto bands = BuildClipBands(9, kDefaultClipLevels.data(), kDefaultClipColors.data());
    ASSERT_TRUE(bands.has_value());
    // The third option selects contour bands and the fourth is the radius of the outer circle;
    // both are checked below.
    ASSERT_TRUE(scene.Build(block, *bands, {false, false, true, 90.0f}));

    SoSeparator* top = scene.Top();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getNumChildren(), 5);
    // Inventor traverses children in order and later nodes do not affect earlier ones. The legend
    // therefore comes ahead of the viewport and camera, while camera and light must precede the
    // root they act on.
    EXPECT_EQ(top->getChild(0), scene.LegendSwitch());
    EXPECT_TRUE(top->getChild(1)->isOfType(ViewportBesideTaken::getClassTypeId()));
    EXPECT_EQ(top->getChild(2), scene.Camera());
    ASSERT_TRUE(top->getChild(3)->isOfType(SoDirectionalLight::getClassTypeId()));
    EXPECT_EQ(static_cast<SoDirectionalLight*>(top->getChild(3))->direction.getValue(), SbVec3f(0, 0, -1));
    EXPECT_EQ(top->getChild(4), scene.Root());
    EXPECT_EQ(scene.LegendSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_EQ(scene.LegendSwitch()->getChild(0), scene.Legend());
    EXPECT_EQ(scene.Map()->coloringType.getValue(), PoMeshFilled::COLOR_CONTOURING);
    EXPECT_EQ(scene.Map()->zValuesIndex.getValue(), -1);

    SoSeparator* root = scene.Root();
    ASSERT_EQ(root->getNumChildren(), 4);
    EXPECT_EQ(root->getChild(0), scene.Map());
    EXPECT_TRUE(root->getChild(1)->isOfType(PoPolarLinAxis::getClassTypeId()));
    EXPECT_TRUE(root->getChild(2)->isOfType(PoAngularAxis::getClassTypeId()));
    ASSERT_TRUE(root->getChild(3)->isOfType(PoCircleCenterRadius::getClassTypeId()));
    EXPECT_FLOAT_EQ(static_cast<PoCircleCenterRadius*>(root->getChild(3))->radius.getValue(), 90.0f);
    EXPECT_STREQ(scene.Legend()->titleString.getValue().getString(), "ClipLevels(%)");

    const std::vector<SoNode*> topBefore = Children(*top);
    const std::vector<SoNode*> rootBefore = Children(*root);
    const BandTable decibels = BuildDecibelBands(24.0f);
    // Grid size, bands and options all differ from the first build, yet the result is false and
    // the same nodes take the new data.
    EXPECT_FALSE(scene.Build(FoldPolar(Grid(4, 10.0f)), decibels, {true, true, false, 90.0f}));
    EXPECT_EQ(Children(*top), topBefore);
    EXPECT_EQ(Children(*root), rootBefore);
    EXPECT_EQ(scene.Map()->coloringType.getValue(), PoMeshFilled::COLOR_MAPPING);
    EXPECT_EQ(scene.Map()->getIsovaluesList()->values(), decibels.mapIsovalues)
        << "the map's contours lie in its own scaled domain, not in decibels";
}

TEST_F(SceneBuild, ModelSceneTurnsTheSurfaceAndShowsTheLegendOnlyInRectangularMode)
{
    for (const bool polar : {false, true}) {
        ModelScene scene;
        ThetaPhiGrid grid = Grid(6, 80.0f);
        // The seam is averaged before scaling, so the maximum is taken from the values that are
        // really drawn.
        AverageSeam(grid);
        ScaleToPercent(grid.values, false);
        auto bands = BuildClipBands(9, kDefaultClipLevels.data(), kDefaultClipColors.data());
        ASSERT_TRUE(bands.has_value());
        if (polar) {
            WhitenLevelBands(*bands);
        }
        // Apart from the polar flag both passes give the same options, yet the legend may appear
        // only in the first.
        ASSERT_TRUE(scene.Build(grid, BuildSurfaceNodes(grid, polar), *bands, {polar, false, true, false}));
        EXPECT_EQ(scene.LegendSwitch()->whichChild.getValue(), polar ? SO_SWITCH_NONE : SO_SWITCH_ALL);

        SoSeparator* top = scene.Top();
        ASSERT_EQ(top->getNumChildren(), 4);
        EXPECT_EQ(top->getChild(0), scene.LegendSwitch());
        EXPECT_TRUE(top->getChild(1)->isOfType(SoOrthographicCamera::getClassTypeId()));
        EXPECT_EQ(top->getChild(3), scene.Root());

        SoSeparator* root = scene.Root();
        // Two rotations, the surface and five axes. The rotations come first so that the surface
        // and its axes turn together.
        ASSERT_EQ(root->getNumChildren(), 8);
        const auto* tilt = static_cast<SoRotationXYZ*>(root->getChild(0));
        const auto* turn = static_cast<SoRotationXYZ*>(root->getChild(1));
        EXPECT_EQ(tilt->axis.getValue(), SoRotationXYZ::X);
        // A tilt of -90° about X brings the data's z axis upright along the scene's y axis. The
        // turn below it acts on the geometry first, so its 2.199115 (0.7 π, or 126°) spins the
        // surface about its own value axis.
        EXPECT_FLOAT_EQ(tilt->angle.getValue(), -kPi / 2);
        EXPECT_EQ(turn->axis.getValue(), SoRotationXYZ::Z);
        EXPECT_FLOAT_EQ(turn->angle.getValue(), 2.199115f);
        EXPECT_EQ(root->getChild(2), scene.Surface());
        EXPECT_EQ(scene.Surface()->zValuesIndex.getValue(), 0);
        // Titles and ends are matched by index in child order, from child 3 to child 7. The two
        // 90° axes end on opposite sides, and so do the two 0° axes.
        const char* titles[] = {"90\u00B0", "0\u00B0", "90\u00B0", "0\u00B0", "I"};
        const float ends[] = {-125.0f, 125.0f, 125.0f, -125.0f, 125.0f};
        for (int axis = 0; axis < 5; ++axis) {
            ASSERT_TRUE(root->getChild(3 + axis)->isOfType(PoLinearAxis::getClassTypeId()));
            const auto* linear = static_cast<PoLinearAxis*>(root->getChild(3 + axis));
            EXPECT_STREQ(linear->titleString.getValue().getString(), titles[axis]);
            EXPECT_FLOAT_EQ(linear->end.getValue(), ends[axis]);
        }
        EXPECT_STREQ(scene.Legend()->titleString.getValue().getString(), "ClipLevels(%)");

        const std::vector<SoNode*> rootBefore = Children(*root);
        // The mode stays the same while bands and the other options change; the nodes must survive
        // this as well.
        EXPECT_FALSE(scene.Build(grid, BuildSurfaceNodes(grid, polar), BuildDecibelBands(20.0f), {polar, true, true, true}));
        EXPECT_EQ(Children(*root), rootBefore);
        EXPECT_EQ(top->getChild(1), scene.Camera());
    }
}

} // namespace
