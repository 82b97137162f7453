/*
 * Keeps the node graph of the flat polar map and refills it from a polar block and a band table.
 * The first build makes the legend, map, camera, axes and rim; later ones change the data objects
 * those nodes already point to and return early. Map and legend have separate mappings and
 * isovalue lists, because a band table may give them different ones. All drawn parts share one
 * square domain, which keeps the map, axes and rim aligned.
 */
#include "views/scene/TopographicScene.h"

#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PbPolarGrid2D.h"
#include "chart3d/PoAngularAxis.h"
#include "chart3d/PoCircleCenterRadius.h"
#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "chart3d/PoPolarLinAxis.h"
#include "chart3d/ViewportBesideTaken.h"
#include "views/scene/ClipLegend.h"
#include "views/scene/SceneNodes.h"

#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLegendTitleSize = 0.3f;
constexpr float kDomainHalfWidth = 150.0f;
constexpr float kAxisEndRadius = 90.0f;
constexpr float kAxisFontSize = 9.0f;
// Degree labels are drawn upright at a size that reads; in a window of the default size that is
// about this many units of the map, which places and spaces them.
constexpr float kGradPixels = 13.0f;
constexpr float kGradFontSize = 10.0f;
// In a view narrower than this times its height the legend would cover much of the map: there the
// legend holds its whole title and the map is drawn in the part of the view right of it. Wider
// views, the opening size among them, keep the legend over the scene's left.
constexpr float kNarrowAspect = 1.0f;

// Gives both axes the same look. In the Symbol font the titles "q" and "j" appear as the Greek
// letters theta and phi; they are set but kept hidden. The font size governs the drawn labels,
// while the grad pixels govern the room reckoned for them.
template <typename Axis>
void SetAxisLook(Axis& axis, const char* title, PoAxis::TitlePosition position)
{
    SceneNodes::SetLineAppearance(axis);
    PbMiscTextAttr text;
    text.setFontName("Courier");
    axis.setMiscTextAttr(text);
    axis.titleVisibility = PoBase::VISIBILITY_OFF;
    axis.titleFontName = "Symbol";
    axis.titleFontSize = kAxisFontSize;
    axis.titleString = title;
    axis.titlePosition = position;
    axis.gridVisibility = PoBase::VISIBILITY_ON;
    axis.gradVisibility = PoBase::VISIBILITY_ON;
    axis.gradFontSize = kGradFontSize;
    axis.setGradPixels(kGradPixels);
    axis.gradAddString = SceneNodes::kDegreeSign;
    axis.tickVisibility = PoBase::VISIBILITY_ON;
}

} // namespace

TopographicScene::TopographicScene() = default;

TopographicScene::~TopographicScene() = default;

bool TopographicScene::Build(const PolarBlock& block, const BandTable& bands, const Choices& choices)
{
    if (legend_ == nullptr) {
        legend_ = BuildClipLegend(choices.decibels, kLegendTitleSize);
        legend_->fitTitleBelowAspect = kNarrowAspect;
        legendSwitch_ = new SoSwitch;
        legendSwitch_->addChild(legend_);
        SceneNodes::ShowAll(*legendSwitch_, choices.showLegend);
    }
    // Must be taken before the nodes are made, since map_ is no longer null after that.
    const bool firstMap = map_ == nullptr;
    if (firstMap) {
        grid_ = std::make_unique<PbPolarGrid2D>();
        isovalues_ = std::make_unique<PbIsovaluesList>();
        mapIsovalues_ = std::make_unique<PbIsovaluesList>();
        mapMapping_ = std::make_unique<PbNonLinearDataMapping2>();
        legendMapping_ = std::make_unique<PbNonLinearDataMapping2>();
        map_ = new PoMeshFilled;
        camera_ = new SoPerspectiveCamera;
    }
    SceneNodes::FillBands(bands, *mapMapping_, *legendMapping_, *isovalues_);
    // An empty legendValues means the legend shares the map's mapping. Likewise an empty
    // mapIsovalues makes the map use the same levels as the legend.
    legend_->setDataMapping(bands.legendValues.empty() ? mapMapping_.get() : legendMapping_.get());
    legend_->setIsovaluesList(isovalues_.get());
    const std::vector<float>& mapLevels = bands.mapIsovalues.empty() ? bands.isovalues : bands.mapIsovalues;
    mapIsovalues_->setValues(static_cast<std::int32_t>(mapLevels.size()), mapLevels.data());

    grid_->setGeometry(static_cast<std::int32_t>(block.radii.size()), static_cast<std::int32_t>(block.angles.size()),
                       block.radii.data(), block.angles.data());
    // Set 0 is the one the map reads through its valuesIndex, so a refill replaces the values
    // under the same index.
    grid_->addValuesSet(0, block.values.data());
    SetContourMode(choices.contourMode);

    // From here on nodes are added to the graph. A later build must stop before that, or the map,
    // axes and rim would be added a second time.
    if (!firstMap) {
        return false;
    }
    // The square runs from -150 to 150 while the axes end at radius 90, which leaves 60 units on
    // each side for the labels.
    domain_ = PbDomain(-kDomainHalfWidth, -kDomainHalfWidth, kDomainHalfWidth, kDomainHalfWidth);
    BuildMap();
    BuildAxes(choices.rimRadius);
    if (Top() != nullptr) {
        return false;
    }
    separators_.MakeTop(legendSwitch_, camera_);
    auto* beside = new ViewportBesideTaken;
    beside->narrowAspect = kNarrowAspect;
    // Inserting at the camera's own index pushes the camera one place back: with the camera at 2,
    // the new node takes 2 and the camera 3. The viewport has to be set before the camera is
    // traversed, because the camera fits its view volume to the viewport then in force.
    Top()->insertChild(beside, Top()->findChild(camera_));
    return true;
}

void TopographicScene::BuildMap()
{
    map_->setMesh(grid_.get());
    map_->setDataMapping(mapMapping_.get());
    map_->setIsovaluesList(mapIsovalues_.get());
    map_->valuesIndex = 0;
    // An index of -1 names no value set for the height, so the map stays flat.
    map_->zValuesIndex = -1;
    map_->setDomain(domain_);
    Root()->addChild(map_);
}

void TopographicScene::BuildAxes(float rimRadius)
{
    auto* radial = new PoPolarLinAxis(0.0f, 0.0f, kAxisEndRadius, 0.0f, 0.0f);
    SetAxisLook(*radial, "q", PoAxis::TITLE_AT_END);
    // Along the radial axis the grid length is an angle, so 2 pi carries each grid line round a
    // full circle. On the angular axis below it is a distance, and the axis radius takes the lines
    // to the centre.
    radial->gridLengthGradOtherSide = 2 * kPi;
    radial->rebuild();
    radial->setDomain(domain_);
    Root()->addChild(radial);

    auto* angular = new PoAngularAxis(-kPi / 2, 0.0f, 2 * kPi, kAxisEndRadius, kPi / 4);
    SetAxisLook(*angular, "j", PoAxis::TITLE_AT_MIDDLE);
    angular->gridLengthGradOtherSide = kAxisEndRadius;
    angular->gradPosition = PoAxis::GRAD_BELOW;
    angular->rebuild();
    angular->setDomain(domain_);
    Root()->addChild(angular);
    // Needs both axes, so it comes after the angular one is made.
    radial->keepLabelsClearOf(angular);

    auto* rim = new PoCircleCenterRadius(SbVec2f(0.0f, 0.0f), rimRadius);
    SceneNodes::SetLineAppearance(*rim);
    rim->rebuild();
    rim->setDomain(domain_);
    Root()->addChild(rim);
}

void TopographicScene::ShowLegend(bool shown)
{
    // Before the first build there is no switch and the call does nothing; that build then takes
    // the legend state from its choices.
    if (legendSwitch_ != nullptr) {
        SceneNodes::ShowAll(*legendSwitch_, shown);
    }
}

void TopographicScene::SetContourMode(bool contourMode)
{
    // Changes only how the map is coloured. Build calls this after making the map, so there the
    // mode is applied on first builds and refills alike.
    if (map_ != nullptr) {
        map_->coloringType = contourMode ? PoMeshFilled::COLOR_CONTOURING : PoMeshFilled::COLOR_MAPPING;
    }
}
