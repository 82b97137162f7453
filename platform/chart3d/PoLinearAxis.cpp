/*
 * Builds a straight axis parallel to one coordinate direction, with ticks and labels set off along
 * a second one. The type is first turned into two coordinate indices, and the rest of the
 * construction works for any type through the unit vectors made from them. Graduations start at
 * the axis's start and advance by a step chosen from its length, in whichever direction the end
 * lies.
 */
#include "chart3d/PoLinearAxis.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

SO_KIT_SOURCE(PoLinearAxis);

namespace {

// Both members are coordinate indices, 0 for x, 1 for y and 2 for z, used to subscript vectors.
struct Directions {
    int along;
    int across;
};

Directions DirectionsOf(int type)
{
    switch (type) {
    case PoLinearAxis::YX:
        return {1, 0};
    case PoLinearAxis::ZX:
        return {2, 0};
    default:
        return {0, 1};
    }
}

SbVec3f UnitAlong(int direction)
{
    SbVec3f unit(0.0f, 0.0f, 0.0f);
    unit[direction] = 1.0f;
    return unit;
}

}  // namespace

void PoLinearAxis::initClass()
{
    SO_KIT_INIT_CLASS(PoLinearAxis, PoAxis, "PoAxis");
}

PoLinearAxis::PoLinearAxis() : PoLinearAxis(SbVec3f(0.0f, 0.0f, 0.0f), 1.0f, XY) {}

PoLinearAxis::PoLinearAxis(const SbVec3f& from, float to, Type axisType)
{
    SO_KIT_CONSTRUCTOR(PoLinearAxis);
    SO_KIT_ADD_FIELD(start, (from));
    SO_KIT_ADD_FIELD(end, (to));
    SO_KIT_ADD_FIELD(type, (axisType));
    SO_KIT_DEFINE_ENUM_VALUE(Type, XY);
    SO_KIT_DEFINE_ENUM_VALUE(Type, YX);
    SO_KIT_DEFINE_ENUM_VALUE(Type, ZX);
    SO_KIT_SET_SF_ENUM_TYPE(type, Type);
    SO_KIT_INIT_INSTANCE();
}

void PoLinearAxis::buildGeometry(SoSeparator& geometry)
{
    using KitGeometry::TextAlign;
    KitGeometry::AddBaseColorLook(geometry);
    const Directions directions = DirectionsOf(type.getValue());
    const SbVec3f along = UnitAlong(directions.along);
    const SbVec3f across = UnitAlong(directions.across);
    const SbVec3f from = start.getValue();
    SbVec3f to = from;
    // Just this one coordinate differs from the start, which keeps the axis parallel to its
    // direction.
    to[directions.along] = end.getValue();
    std::vector<KitGeometry::Polyline> lines{{from, to}};

    const float first = from[directions.along];
    const float range = std::fabs(end.getValue() - first);
    const float sign = end.getValue() >= first ? 1.0f : -1.0f;
    const float gradStep = KitGeometry::NiceStep(range);
    // The small addition keeps a quotient that rounds to just under a whole number from losing the
    // last graduation: a range of 1 with a step of 0.2 gives 5, hence six graduations. An axis of
    // zero length skips the division and keeps the one at its start.
    const int gradCount = range > 0.0f ? static_cast<int>(std::floor(range / gradStep + 1e-4f)) : 0;
    const float tick = tickLength();
    const float labelSide = gradPosition.getValue() == GRAD_BELOW ? -1.0f : 1.0f;
    for (int k = 0; k <= gradCount && (isOn(tickVisibility) || isOn(gradVisibility)); ++k) {
        // The sign lets a descending axis count down: from 10 to 0 in steps of 2, the third
        // graduation is 6.
        const float value = first + sign * gradStep * static_cast<float>(k);
        const SbVec3f at = from + along * (value - first);
        if (isOn(tickVisibility)) {
            lines.push_back({at - across * tick, at + across * tick});
        }
        if (isOn(gradVisibility)) {
            KitGeometry::AddWorldText(geometry, at + across * (labelSide * (tick + gradFontSize.getValue())),
                                      {gradText(value, gradStep)}, gradStyle(TextAlign::Centre));
        }
    }
    KitGeometry::AddPolylines(geometry, lines);

    const bool atMiddle = titlePosition.getValue() == TITLE_AT_MIDDLE;
    // A middle title is moved one tick sideways off the line, while an end title continues past
    // the end in the axis's own direction.
    const SbVec3f titleAt = atMiddle ? (from + to) * 0.5f + across * tick
                                     : to + along * (sign * (tick + 0.5f * titleFontSize.getValue()));
    addTitle(geometry, titleAt, TextAlign::Centre);
}
