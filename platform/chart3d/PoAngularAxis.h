#pragma once

#include "chart3d/PoAxis.h"

// An angular axis in the plane z = 0: an arc of the given radius from start to end (radians),
// graduated in degrees; the graduation of value v sits at the angle v + offset, counter-clockwise.
// Its grid lines run from each graduation towards the centre.
class PoAngularAxis : public PoAxis {
    SO_KIT_HEADER(PoAngularAxis);

public:
    SoSFFloat offset;
    SoSFFloat start;
    SoSFFloat end;
    SoSFFloat radius;
    // Angle between two graduations; 0 chooses one.
    SoSFFloat step;

    static void initClass();
    PoAngularAxis();
    PoAngularAxis(float offsetAngle, float startAngle, float endAngle, float arcRadius, float gradStep);

protected:
    ~PoAngularAxis() override = default;
    void buildGeometry(SoSeparator& geometry) override;
};
