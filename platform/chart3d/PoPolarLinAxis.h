#pragma once

#include "chart3d/PoAxis.h"

// A radial axis in the plane z = 0: a graduated line from startRadius to endRadius along the
// direction theta + offset (radians), grid circles through its graduations.
class PoPolarLinAxis : public PoAxis {
    SO_KIT_HEADER(PoPolarLinAxis);

public:
    SoSFFloat offset;
    SoSFFloat startRadius;
    SoSFFloat endRadius;
    SoSFFloat theta;
    // Distance of two graduations; 0 chooses one.
    SoSFFloat step;

    static void initClass();
    PoPolarLinAxis();
    PoPolarLinAxis(float offsetAngle, float fromRadius, float toRadius, float angle, float gradStep);

protected:
    ~PoPolarLinAxis() override = default;
    void buildGeometry(SoSeparator& geometry) override;
};
