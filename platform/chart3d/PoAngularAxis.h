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

    std::vector<GradLabel> gradLabels() const override;

protected:
    ~PoAngularAxis() override = default;
    void buildGeometry(SoSeparator& geometry) override;

private:
    // Where the graduations lie: angles from `from` toward `to` every `step` (radians), turned by
    // `shift`, on the arc of `radius`; ticks `tick` long; labels outside (`outward` 1) or inside.
    struct Scale {
        float from = 0.0f;
        float to = 0.0f;
        float shift = 0.0f;
        float radius = 0.0f;
        float step = 1.0f;
        float sign = 1.0f;
        float tick = 0.0f;
        float outward = 1.0f;
        int count = 0;

        float ValueAt(int k) const { return from + sign * step * static_cast<float>(k); }
    };
    Scale scale() const;
};
