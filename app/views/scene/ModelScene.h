#pragma once

#include "views/scene/SceneData.h"
#include "views/scene/SceneNodes.h"

#include <memory>

class PbCartesianGrid2D;
class PbIsovaluesList;
class PbNonLinearDataMapping2;
class PoLinearValueLegend;
class PoMeshFilled;
class SoOrthographicCamera;
class SoRotationXYZ;
class SoSeparator;
class SoSwitch;

// The scene of the 3D view: the surface on its node grid, turned by two rotations, with five
// axes from the origin under `root`, and, in the top separator, the legend switch, the camera
// and a light before the root. The first build makes every node; later builds refill data,
// mappings, isovalues and colours and make none.
class ModelScene {
public:
    ModelScene();
    ~ModelScene();
    ModelScene(const ModelScene&) = delete;
    ModelScene& operator=(const ModelScene&) = delete;

    struct Choices {
        bool polar;
        bool decibels;
        bool showLegend;
        bool contourMode;
    };

    // Answers true when this build made the top separator.
    bool Build(const ThetaPhiGrid& grid, const SurfaceNodes& nodes, const BandTable& bands, const Choices& choices);

    SoSeparator* Root() const { return separators_.Root(); }
    // Null until the first build.
    SoSeparator* Top() const { return separators_.Top(); }
    SoOrthographicCamera* Camera() const { return camera_; }
    SoSwitch* LegendSwitch() const { return legendSwitch_; }
    PoLinearValueLegend* Legend() const { return legend_; }
    PoMeshFilled* Surface() const { return surface_; }

    // The legend shows in rectangular mode only.
    void ShowLegend(bool shown, bool polar);
    void SetContourMode(bool contourMode);

private:
    void BuildRoot();

    std::unique_ptr<PbCartesianGrid2D> grid_;
    std::unique_ptr<PbIsovaluesList> isovalues_;
    std::unique_ptr<PbNonLinearDataMapping2> mapMapping_;
    std::unique_ptr<PbNonLinearDataMapping2> legendMapping_;

    // Last, so the nodes go before the data objects they use.
    SceneNodes::SceneSeparators separators_;
    SoOrthographicCamera* camera_ = nullptr;
    SoSwitch* legendSwitch_ = nullptr;
    PoLinearValueLegend* legend_ = nullptr;
    SoRotationXYZ* tilt_ = nullptr;
    SoRotationXYZ* turn_ = nullptr;
    PoMeshFilled* surface_ = nullptr;
};
