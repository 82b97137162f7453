/*
 * Draws a radial axis as polylines, with number labels and a title. Both the drawing and the
 * public label list derive from scale(), which reads the fields afresh and settles direction, step
 * and number of graduations, so labels, ticks and grid arcs fall on the same radii.
 */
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

PoPolarLinAxis::Scale PoPolarLinAxis::scale() const
{
    Scale result;
    result.from = startRadius.getValue();
    result.to = endRadius.getValue();
    result.direction = theta.getValue() + offset.getValue();
    result.along = SbVec3f(std::cos(result.direction), std::sin(result.direction), 0.0f);
    // The direction turned a quarter counterclockwise: an axis along +x has +y as its side.
    result.side = SbVec3f(-result.along[1], result.along[0], 0.0f);
    const float range = std::fabs(result.to - result.from);
    result.step = step.getValue() > 0.0f ? step.getValue() : KitGeometry::NiceStep(range);
    result.sign = result.to >= result.from ? 1.0f : -1.0f;
    // Counts the steps, so there is one graduation more than this. From 1 to 3 by 0.5 gives 4 and
    // the radii 1, 1.5, 2, 2.5, 3; from 3 to 1 the sign runs them downwards. The small addend
    // keeps the last graduation when rounding makes the quotient 2.99999 instead of 3. An axis of
    // no length keeps only its start.
    result.count = range > 0.0f ? static_cast<int>(std::floor(range / result.step + 1e-4f)) : 0;
    result.tick = tickLength();
    result.labelSide = gradPosition.getValue() == GRAD_BELOW ? -1.0f : 1.0f;
    return result;
}

std::vector<PoAxis::GradLabel> PoPolarLinAxis::gradLabels() const
{
    const Scale s = scale();
    // Below the line the text needs its own height as well as the tick's: a tick of 0.1 and a font
    // size of 0.2 give 0.1 above but −0.3 below.
    const float lift = s.labelSide > 0.0f ? s.tick : -(s.tick + gradFontSize.getValue());
    std::vector<GradLabel> labels;
    for (int k = 0; k <= s.count; ++k) {
        const float radius = s.RadiusAt(k);
        labels.push_back({gradText(radius, s.step), s.along * radius + s.side * lift});
    }
    return labels;
}

void PoPolarLinAxis::buildGeometry(SoSeparator& geometry)
{
    using KitGeometry::TextAlign;
    KitGeometry::AddBaseColorLook(geometry);
    const Scale s = scale();
    std::vector<KitGeometry::Polyline> lines{{s.along * s.from, s.along * s.to}};
    for (int k = 0; k <= s.count; ++k) {
        const float radius = s.RadiusAt(k);
        const SbVec3f at = s.along * radius;
        if (isOn(tickVisibility)) {
            // A tick reaches s.tick to either side, so it is twice that long.
            lines.push_back({at - s.side * s.tick, at + s.side * s.tick});
        }
        // At radius 0 the arc would shrink to a point. Elsewhere it sweeps away from the labels:
        // with labels above, a direction of 0 and a length of 1.5, it runs from 0 to −1.5 radians.
        if (isOn(gridVisibility) && radius != 0.0f) {
            lines.push_back(KitGeometry::Arc(0.0f, 0.0f, radius, s.direction,
                                             s.direction - s.labelSide * gridLengthGradOtherSide.getValue()));
        }
    }
    if (isOn(gradVisibility)) {
        addGradLabels(geometry, gradLabels());
    }
    KitGeometry::AddPolylines(geometry, lines);

    const bool atMiddle = titlePosition.getValue() == TITLE_AT_MIDDLE;
    // A title at the end goes one tick past endRadius, away from the start even when the radii
    // decrease.
    const SbVec3f titleAt =
        atMiddle ? s.along * (0.5f * (s.from + s.to)) + s.side * s.tick : s.along * (s.to + s.sign * s.tick);
    addTitle(geometry, titleAt, atMiddle ? TextAlign::Centre : TextAlign::Left);
}
