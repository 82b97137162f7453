#include "chart3d/PoPolarLinAxis.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

SO_KIT_SOURCE(PoPolarLinAxis);

void PoPolarLinAxis::initClass()
{
    SO_KIT_INIT_CLASS(PoPolarLinAxis, PoAxis, "PoAxis");
}

PoPolarLinAxis::PoPolarLinAxis() : PoPolarLinAxis(0.0f, 0.0f, 1.0f, 0.0f, 0.0f) {}

PoPolarLinAxis::PoPolarLinAxis(float offsetAngle, float fromRadius, float toRadius, float angle, float gradStep)
{
    SO_KIT_CONSTRUCTOR(PoPolarLinAxis);
    SO_KIT_ADD_FIELD(offset, (offsetAngle));
    SO_KIT_ADD_FIELD(startRadius, (fromRadius));
    SO_KIT_ADD_FIELD(endRadius, (toRadius));
    SO_KIT_ADD_FIELD(theta, (angle));
    SO_KIT_ADD_FIELD(step, (gradStep));
    SO_KIT_INIT_INSTANCE();
}

void PoPolarLinAxis::buildGeometry(SoSeparator& geometry)
{
    using KitGeometry::TextAlign;
    KitGeometry::AddBaseColorLook(geometry);
    const float from = startRadius.getValue();
    const float to = endRadius.getValue();
    const float direction = theta.getValue() + offset.getValue();
    const SbVec3f along(std::cos(direction), std::sin(direction), 0.0f);
    const SbVec3f side(-along[1], along[0], 0.0f);
    std::vector<KitGeometry::Polyline> lines{{along * from, along * to}};

    const float range = std::fabs(to - from);
    const float gradStep = step.getValue() > 0.0f ? step.getValue() : KitGeometry::NiceStep(range);
    const float sign = to >= from ? 1.0f : -1.0f;
    const int gradCount = range > 0.0f ? static_cast<int>(std::floor(range / gradStep + 1e-4f)) : 0;
    const float tick = tickLength();
    const float labelSide = gradPosition.getValue() == GRAD_BELOW ? -1.0f : 1.0f;
    for (int k = 0; k <= gradCount; ++k) {
        const float radius = from + sign * gradStep * static_cast<float>(k);
        const SbVec3f at = along * radius;
        if (isOn(tickVisibility)) {
            lines.push_back({at - side * tick, at + side * tick});
        }
        if (isOn(gridVisibility) && radius != 0.0f) {
            lines.push_back(KitGeometry::Arc(0.0f, 0.0f, radius, direction,
                                             direction - labelSide * gridLengthGradOtherSide.getValue()));
        }
        if (isOn(gradVisibility)) {
            const float lift = labelSide > 0.0f ? tick : -(tick + gradFontSize.getValue());
            KitGeometry::AddWorldText(geometry, at + side * lift, {gradText(radius, gradStep)},
                                      gradStyle(TextAlign::Centre));
        }
    }
    KitGeometry::AddPolylines(geometry, lines);

    const bool atMiddle = titlePosition.getValue() == TITLE_AT_MIDDLE;
    const SbVec3f titleAt = atMiddle ? along * (0.5f * (from + to)) + side * tick : along * (to + sign * tick);
    addTitle(geometry, titleAt, atMiddle ? TextAlign::Centre : TextAlign::Left);
}
