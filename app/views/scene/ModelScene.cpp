/*
 * Holds the chart objects and nodes of the 3D surface and its legend. The first Build creates them
 * together with the rotations and axes; later calls refill the same grid, mapping and isovalue
 * objects, which the surface and legend go on using. ShowLegend and SetContourMode do nothing
 * until their nodes exist, so Build applies both choices itself.
 */
#include "views/scene/ModelScene.h"

#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoLinearAxis.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "views/scene/ClipLegend.h"
#include "views/scene/SceneNodes.h"

#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>


namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLegendTitleSize = 0.25f;
// In radians, about 126 degrees.
constexpr float kTurnAngle = 2.199115f;
constexpr float kAxisLength = 125.0f;
constexpr float kAxisTitleSize = 30.0f;

struct AxisRow {
    PoLinearAxis::Type type;
    float end;
    const char* title;
    bool titleShown;
    PoAxis::TitlePath path;
};

constexpr const char* kNinety = "90\u00B0";
constexpr const char* kZero = "0\u00B0";

// A negative end draws the axis the other way from the origin; of each opposite pair only the
// positive one shows its title.
const AxisRow kAxes[] = {
    {PoLinearAxis::XY, -kAxisLength, kNinety, false, PoAxis::PATH_DOWN},
    {PoLinearAxis::YX, kAxisLength, kZero, true, PoAxis::PATH_UP},
    {PoLinearAxis::XY, kAxisLength, kNinety, true, PoAxis::PATH_DOWN},
    {PoLinearAxis::YX, -kAxisLength, kZero, false, PoAxis::PATH_UP},
    {PoLinearAxis::ZX, kAxisLength, "I", true, PoAxis::PATH_DEFAULT},
};

} // namespace

ModelScene::ModelScene() = default;

ModelScene::~ModelScene() = default;

bool ModelScene::Build(const ThetaPhiGrid& grid, const SurfaceNodes& nodes, const BandTable& bands, const Choices& choices)
{
    if (legend_ == nullptr) {
        legend_ = BuildClipLegend(choices.decibels, kLegendTitleSize);
        legendSwitch_ = new SoSwitch;
        legendSwitch_->addChild(legend_);
        ShowLegend(choices.showLegend, choices.polar);
    }
    const bool firstSurface = surface_ == nullptr;
    if (firstSurface) {
        grid_ = std::make_unique<PbCartesianGrid2D>();
        isovalues_ = std::make_unique<PbIsovaluesList>();
        mapMapping_ = std::make_unique<PbNonLinearDataMapping2>();
        legendMapping_ = std::make_unique<PbNonLinearDataMapping2>();
        surface_ = new PoMeshFilled;
        camera_ = new SoOrthographicCamera;
        tilt_ = new SoRotationXYZ;
        turn_ = new SoRotationXYZ;
    }
    SceneNodes::FillBands(bands, *mapMapping_, *legendMapping_, *isovalues_);
    // Bands without legend values of their own let the legend share the surface's mapping.
    legend_->setDataMapping(bands.legendValues.empty() ? mapMapping_.get() : legendMapping_.get());
    legend_->setIsovaluesList(isovalues_.get());

    grid_->setGeometry(grid.nTheta, grid.nScans, nodes.x.data(), nodes.y.data());
    grid_->addValuesSet(0, nodes.z.data());
    SetContourMode(choices.contourMode);

    // True comes only from the call that creates the surface and finds no top node yet.
    if (!firstSurface) {
        return false;
    }
    BuildRoot();
    if (Top() != nullptr) {
        return false;
    }
    separators_.MakeTop(legendSwitch_, camera_);
    return true;
}

void ModelScene::BuildRoot()
{
    // A rotation acts on the nodes added after it, and the one nearest to them acts first: surface
    // and axes are turned about Z, then tilted by -90 degrees about X, which brings their Z axis
    // up to Y. Both rotations therefore have to be added before the surface.
    tilt_->axis = SoRotationXYZ::X;
    tilt_->angle = -kPi / 2;
    Root()->addChild(tilt_);
    turn_->axis = SoRotationXYZ::Z;
    turn_->angle = kTurnAngle;
    Root()->addChild(turn_);

    surface_->setMesh(grid_.get());
    surface_->setDataMapping(mapMapping_.get());
    // Value set 0, which Build fills, supplies both the colours and the heights.
    surface_->valuesIndex = 0;
    surface_->zValuesIndex = 0;
    Root()->addChild(surface_);

    for (const AxisRow& row : kAxes) {
        auto* axis = new PoLinearAxis(SbVec3f(0.0f, 0.0f, 0.0f), row.end, row.type);
        SceneNodes::SetLineAppearance(*axis);
        axis->titleString = row.title;
        axis->titleVisibility = row.titleShown ? PoBase::VISIBILITY_ON : PoBase::VISIBILITY_OFF;
        axis->titlePath = row.path;
        axis->titleFontSize = kAxisTitleSize;
        axis->titlePosition = PoAxis::TITLE_AT_END;
        // Comes after the fields, so that the axis is regenerated with all of them.
        axis->rebuild();
        Root()->addChild(axis);
    }
}

void ModelScene::ShowLegend(bool shown, bool polar)
{
    if (legendSwitch_ != nullptr) {
        // Polar mode overrides a request to show the legend.
        SceneNodes::ShowAll(*legendSwitch_, shown && !polar);
    }
}

void ModelScene::SetContourMode(bool contourMode)
{
    if (surface_ != nullptr) {
        surface_->coloringType = contourMode ? PoMeshFilled::COLOR_CONTOURING : PoMeshFilled::COLOR_MAPPING;
    }
}
