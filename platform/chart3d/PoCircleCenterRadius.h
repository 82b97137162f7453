#pragma once

#include "chart3d/PoBase.h"

#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/fields/SoSFVec2f.h>

// A circle in the plane z = 0, drawn as a closed polyline.
class PoCircleCenterRadius : public PoBase {
    SO_KIT_HEADER(PoCircleCenterRadius);

public:
    SoSFVec2f center;
    SoSFFloat radius;

    static void initClass();
    PoCircleCenterRadius();
    PoCircleCenterRadius(const SbVec2f& centre, float circleRadius);

protected:
    ~PoCircleCenterRadius() override = default;
    void buildGeometry(SoSeparator& geometry) override;
    void forgetData(const PbBase&) override {}
};
