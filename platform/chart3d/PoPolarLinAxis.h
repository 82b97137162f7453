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

    std::vector<GradLabel> gradLabels() const override;

protected:
    ~PoPolarLinAxis() override = default;
    void buildGeometry(SoSeparator& geometry) override;

private:
    // Where the graduations lie: radii from `from` toward `to` every `step`, along the axis's
    // direction; ticks `tick` long across it; labels on the `labelSide` (1 above, -1 below).
    struct Scale {
        float from = 0.0f;
        float to = 0.0f;
        float direction = 0.0f;
        SbVec3f along;
        SbVec3f side;
        float step = 1.0f;
        float sign = 1.0f;
        int count = 0;
        float tick = 0.0f;
        float labelSide = 1.0f;

        float RadiusAt(int k) const { return from + sign * step * static_cast<float>(k); }
    };
    Scale scale() const;
};
