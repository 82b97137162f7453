#pragma once

#include "chart3d/PoAxis.h"

#include <Inventor/fields/SoSFVec3f.h>

// A straight axis in space from `start` along one principal direction to the coordinate `end`.
// The type names the axis direction first and the direction of its graduations second.
class PoLinearAxis : public PoAxis {
    SO_KIT_HEADER(PoLinearAxis);

public:
    enum Type { XY = 0, YX = 1, ZX = 2 };

    SoSFVec3f start;
    SoSFFloat end;
    SoSFEnum type;

    static void initClass();
    PoLinearAxis();
    PoLinearAxis(const SbVec3f& from, float to, Type axisType);

protected:
    ~PoLinearAxis() override = default;
    void buildGeometry(SoSeparator& geometry) override;
};
