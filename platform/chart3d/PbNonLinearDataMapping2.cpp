#include "chart3d/PbNonLinearDataMapping2.h"

#include <algorithm>
#include <cmath>

void PbNonLinearDataMapping2::setValues(Type, std::int32_t count, const float* values, const SbColor* colors)
{
    levels_.clear();
    if (count > 0 && values != nullptr && colors != nullptr) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (std::isfinite(values[i])) {
                levels_.push_back({values[i], colors[i]});
            }
        }
        std::stable_sort(levels_.begin(), levels_.end(),
                         [](const Level& a, const Level& b) { return a.value < b.value; });
    }
    contentChanged();
}

SbColor PbNonLinearDataMapping2::getColor(float value) const
{
    if (levels_.empty()) {
        return SbColor(1.0f, 1.0f, 1.0f);
    }
    if (!(value > levels_.front().value)) {
        return levels_.front().color;
    }
    const auto above = std::upper_bound(levels_.begin(), levels_.end(), value,
                                        [](float v, const Level& level) { return v < level.value; });
    if (above == levels_.end()) {
        return levels_.back().color;
    }
    const Level& below = *(above - 1);
    const float span = above->value - below.value;
    const float t = span > 0.0f ? (value - below.value) / span : 1.0f;
    return below.color + (above->color - below.color) * t;
}
