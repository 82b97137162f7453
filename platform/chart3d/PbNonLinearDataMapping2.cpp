/*
 * Turns values into colours by linear interpolation between sorted levels. setValues sorts the
 * pairs and prepares one span per neighbouring pair, and getColors walks these spans, with
 * getColor as its single-value case.
 */
#include "chart3d/PbNonLinearDataMapping2.h"

#include <algorithm>
#include <cmath>

void PbNonLinearDataMapping2::setValues(Type, std::int32_t count, const float* values, const SbColor* colors)
{
    levels_.clear();
    spans_.clear();
    if (count > 0 && values != nullptr && colors != nullptr) {
        for (std::int32_t i = 0; i < count; ++i) {
            // NaN has no place in an order and would break the sort, and an infinite level would
            // give a span without usable width.
            if (std::isfinite(values[i])) {
                levels_.push_back({values[i], colors[i]});
            }
        }
        // Stable, so pairs with equal values keep the caller's order and form a sharp colour step
        // there.
        std::stable_sort(levels_.begin(), levels_.end(),
                         [](const Level& a, const Level& b) { return a.value < b.value; });
    }
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
        const Level& low = levels_[i];
        const Level& high = levels_[i + 1];
        Span span{low.value, high.value - low.value, {}, {}};
        for (int c = 0; c < 3; ++c) {
            span.from[c] = low.color[c];
            span.step[c] = high.color[c] - low.color[c];
        }
        spans_.push_back(span);
    }
    contentChanged();
}

SbColor PbNonLinearDataMapping2::getColor(float value) const
{
    SbColor color;
    getColors(&value, 1, &color);
    return color;
}

void PbNonLinearDataMapping2::getColors(const float* values, std::size_t count, SbColor* colors) const
{
    if (levels_.empty()) {
        std::fill(colors, colors + count, SbColor(1.0f, 1.0f, 1.0f));
        return;
    }
    const float lowest = levels_.front().value;
    const std::size_t spanCount = spans_.size();
    std::size_t below = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float value = values[i];
        // The negated test sends NaN to the lowest colour too.
        if (!(value > lowest)) {
            colors[i] = levels_.front().color;
            continue;
        }
        // The last level at or below the value; the spans run from every level but the highest.
        while (below > 0 && value < levels_[below].value) {
            --below;
        }
        // With levels 0, 10, 10, 20, value 5 stays in span 0 at t = 0.5, while value 10 moves past
        // both equal levels to span 2 and takes the colour of the second 10.
        while (below < spanCount && value >= levels_[below + 1].value) {
            ++below;
        }
        // There is no span above the highest level, so values at or beyond it take its colour.
        if (below == spanCount) {
            colors[i] = levels_.back().color;
            continue;
        }
        const Span& span = spans_[below];
        const float t = span.width > 0.0f ? (value - span.value) / span.width : 1.0f;
        // Written in place: SbColor's own arithmetic is not inlined.
        colors[i].setValue(span.from[0] + span.step[0] * t, span.from[1] + span.step[1] * t,
                           span.from[2] + span.step[2] * t);
    }
}
