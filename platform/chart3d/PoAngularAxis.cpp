/*
 * Draws an arc with ticks, grid lines, degree labels and a title. Everything is placed from the
 * Scale that scale() derives from the current fields, so labels and ticks agree on where each
 * graduation lies. gradLabels computes the labels without drawing them, which lets another axis
 * ask for them to keep its own clear. Angles stay in radians throughout and become degrees just
 * for the label text.
 */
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

PoAngularAxis::Scale PoAngularAxis::scale() const
{
    Scale result;
    result.from = start.getValue();
    result.to = end.getValue();
    result.shift = offset.getValue();
    result.radius = radius.getValue();
    const float range = std::fabs(result.to - result.from);
    // The automatic step is chosen from the range in degrees and then converted back, because the
    // labels show degrees.
    result.step =
        step.getValue() > 0.0f ? step.getValue() : KitGeometry::NiceStep(range * kDegreesPerRadian) / kDegreesPerRadian;
    result.sign = result.to >= result.from ? 1.0f : -1.0f;
    result.tick = tickLength();
    // On an arc GRAD_BELOW means outside the circle, and the other position means towards the
    // centre.
    result.outward = gradPosition.getValue() == GRAD_BELOW ? 1.0f : -1.0f;
    // A full turn ends where it began: the last graduation would repeat the first.
    const bool fullTurn = range >= kTwoPi - kAngleTolerance;
    // The tolerance keeps rounding from losing the last graduation: half a turn in quarter-turn
    // steps gives a count of 2, hence three graduations. A full turn is shortened instead, giving
    // a count of 3 and four graduations. A range beyond one turn is also limited to a single turn.
    const float span = fullTurn ? kTwoPi - 2.0f * kAngleTolerance : range + kAngleTolerance;
    result.count = static_cast<int>(std::floor(span / result.step));
    return result;
}

std::vector<PoAxis::GradLabel> PoAngularAxis::gradLabels() const
{
    const Scale s = scale();
    std::vector<GradLabel> labels;
    for (int k = 0; k <= s.count; ++k) {
        const float value = s.ValueAt(k);
        // The offset turns the label's position but not its text, which shows the unshifted value.
        const SbVec3f toward(std::cos(value + s.shift), std::sin(value + s.shift), 0.0f);
        const std::string text = gradText(value * kDegreesPerRadian, s.step * kDegreesPerRadian);
        labels.push_back({text, anchorPast(text, toward, s.radius + s.outward * s.tick, s.outward)});
    }
    return labels;
}

void PoAngularAxis::buildGeometry(SoSeparator& geometry)
{
    using KitGeometry::TextAlign;
    KitGeometry::AddBaseColorLook(geometry);
    const Scale s = scale();
    const float r = s.radius;
    std::vector<KitGeometry::Polyline> lines{KitGeometry::Arc(0.0f, 0.0f, r, s.from + s.shift, s.to + s.shift)};
    for (int k = 0; k <= s.count; ++k) {
        const float angle = s.ValueAt(k) + s.shift;
        const SbVec3f toward(std::cos(angle), std::sin(angle), 0.0f);
        if (isOn(tickVisibility)) {
            lines.push_back({toward * (r - s.tick), toward * (r + s.tick)});
        }
        if (isOn(gridVisibility)) {
            // A grid line longer than the radius stops at the centre instead of crossing to the
            // far side.
            lines.push_back({toward * r, toward * std::max(0.0f, r - gridLengthGradOtherSide.getValue())});
        }
    }
    if (isOn(gradVisibility)) {
        addGradLabels(geometry, gradLabels());
    }
    KitGeometry::AddPolylines(geometry, lines);

    // With start 0, end 3.14 and offset 0.5, a middle title sits at 2.07 radians and an end title
    // at 3.64.
    const float titleAngle = (titlePosition.getValue() == TITLE_AT_MIDDLE ? 0.5f * (s.from + s.to) : s.to) + s.shift;
    const SbVec3f titleToward(std::cos(titleAngle), std::sin(titleAngle), 0.0f);
    addTitle(geometry, titleToward * (r + s.outward * (s.tick + titleFontSize.getValue())), TextAlign::Centre);
}
