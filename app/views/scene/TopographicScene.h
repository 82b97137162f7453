#pragma once

#include "chart3d/PbDomain.h"
#include "views/scene/SceneData.h"
#include "views/scene/SceneNodes.h"

#include <memory>

class PbIsovaluesList;
class PbNonLinearDataMapping2;
class PbPolarGrid2D;
class PoLinearValueLegend;
class PoMeshFilled;
class SoPerspectiveCamera;
class SoSeparator;
class SoSwitch;

// The scene of the topographic view: a flat filled contour map of the polar block with a radial
// and an angular axis and a rim circle under `root`, and, in the top separator, the legend
// switch, the camera and a light before the root. The first build makes every node; later builds
// refill data, mappings, isovalues and colours and make none.
class TopographicScene {
public:
    TopographicScene();
    ~TopographicScene();
    TopographicScene(const TopographicScene&) = delete;
    TopographicScene& operator=(const TopographicScene&) = delete;

    struct Choices {
        bool decibels;
        bool showLegend;
        bool contourMode;
        float rimRadius;
    };

    // Answers true when this build made the top separator.
    bool Build(const PolarBlock& block, const BandTable& bands, const Choices& choices);

    SoSeparator* Root() const { return separators_.Root(); }
    // Null until the first build.
    SoSeparator* Top() const { return separators_.Top(); }
    SoPerspectiveCamera* Camera() const { return camera_; }
    SoSwitch* LegendSwitch() const { return legendSwitch_; }
    PoLinearValueLegend* Legend() const { return legend_; }
    PoMeshFilled* Map() const { return map_; }

    void ShowLegend(bool shown);
    void SetContourMode(bool contourMode);

private:
    void BuildMap();
    void BuildAxes(float rimRadius);

    // The data objects are the scene's own; they outlive the nodes that use them.
    std::unique_ptr<PbPolarGrid2D> grid_;
    std::unique_ptr<PbIsovaluesList> isovalues_;
    std::unique_ptr<PbIsovaluesList> mapIsovalues_;
    std::unique_ptr<PbNonLinearDataMapping2> mapMapping_;
    std::unique_ptr<PbNonLinearDataMapping2> legendMapping_;
    PbDomain domain_;

    // Last, so the nodes go before the data objects they use.
    SceneNodes::SceneSeparators separators_;
    SoPerspectiveCamera* camera_ = nullptr;
    SoSwitch* legendSwitch_ = nullptr;
    PoLinearValueLegend* legend_ = nullptr;
    PoMeshFilled* map_ = nullptr;
};
