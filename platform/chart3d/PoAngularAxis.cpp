#include "chart3d/PoAngularAxis.h"

#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cmath>

SO_KIT_SOURCE(PoAngularAxis);

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kDegreesPerRadian = 57.2957795f;
constexpr float kAngleTolerance = 1e-4f;
}

void PoAngularAxis::initClass()
{
    SO_KIT_INIT_CLASS(PoAngularAxis, PoAxis, "PoAxis");
}

PoAngularAxis::PoAngularAxis() : PoAngularAxis(0.0f, 0.0f, kTwoPi, 1.0f, 0.0f) {}

PoAngularAxis::PoAngularAxis(float offsetAngle, float startAngle, float endAngle, float arcRadius, float gradStep)
{
    SO_KIT_CONSTRUCTOR(PoAngularAxis);
    SO_KIT_ADD_FIELD(offset, (offsetAngle));
    SO_KIT_ADD_FIELD(start, (startAngle));
    SO_KIT_ADD_FIELD(end, (endAngle));
    SO_KIT_ADD_FIELD(radius, (arcRadius));
    SO_KIT_ADD_FIELD(step, (gradStep));
    SO_KIT_INIT_INSTANCE();
}

void PoAngularAxis::buildGeometry(SoSeparator& geometry)
{
    using KitGeometry::TextAlign;
    KitGeometry::AddBaseColorLook(geometry);
    const float from = start.getValue();
    const float to = end.getValue();
    const float shift = offset.getValue();
    const float r = radius.getValue();
    std::vector<KitGeometry::Polyline> lines{KitGeometry::Arc(0.0f, 0.0f, r, from + shift, to + shift)};

    const float range = std::fabs(to - from);
    const float gradStep =
        step.getValue() > 0.0f ? step.getValue() : KitGeometry::NiceStep(range * kDegreesPerRadian) / kDegreesPerRadian;
    const bool fullTurn = range >= kTwoPi - kAngleTolerance;
    const float sign = to >= from ? 1.0f : -1.0f;
    const float tick = tickLength();
    const float outward = gradPosition.getValue() == GRAD_BELOW ? 1.0f : -1.0f;
    const float labelRadius = r + outward * (tick + gradFontSize.getValue());
    // A full turn ends where it began: the last graduation would repeat the first.
    const float span = fullTurn ? kTwoPi - 2.0f * kAngleTolerance : range + kAngleTolerance;
    const int gradCount = static_cast<int>(std::floor(span / gradStep));
    for (int k = 0; k <= gradCount; ++k) {
        const float travelled = gradStep * static_cast<float>(k);
        const float value = from + sign * travelled;
        const float angle = value + shift;
        const SbVec3f toward(std::cos(angle), std::sin(angle), 0.0f);
        if (isOn(tickVisibility)) {
            lines.push_back({toward * (r - tick), toward * (r + tick)});
        }
        if (isOn(gridVisibility)) {
            lines.push_back({toward * r, toward * std::max(0.0f, r - gridLengthGradOtherSide.getValue())});
        }
        if (isOn(gradVisibility)) {
            const SbVec3f labelAt = toward * labelRadius - SbVec3f(0.0f, 0.5f * gradFontSize.getValue(), 0.0f);
            KitGeometry::AddWorldText(geometry, labelAt,
                                      {gradText(value * kDegreesPerRadian, gradStep * kDegreesPerRadian)},
                                      gradStyle(TextAlign::Centre));
        }
    }
    KitGeometry::AddPolylines(geometry, lines);

    const float titleAngle = (titlePosition.getValue() == TITLE_AT_MIDDLE ? 0.5f * (from + to) : to) + shift;
    const SbVec3f titleToward(std::cos(titleAngle), std::sin(titleAngle), 0.0f);
    addTitle(geometry, titleToward * (r + outward * (tick + titleFontSize.getValue())), TextAlign::Centre);
}
