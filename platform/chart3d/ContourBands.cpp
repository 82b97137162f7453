#include "chart3d/ContourBands.h"

#include <algorithm>

namespace {

using Polygon = ContourBands::Polygon;
using Vertex = ContourBands::Vertex;

Vertex Between(const Vertex& from, const Vertex& to, float level)
{
    const float t = (level - from.value) / (to.value - from.value);
    return {from.position + (to.position - from.position) * t, level};
}

// Keeps the part of the polygon where value ≥ level (above) or value ≤ level (below).
Polygon ClipAt(const Polygon& polygon, float level, bool keepAbove)
{
    Polygon kept;
    const auto inside = [&](const Vertex& v) { return keepAbove ? v.value >= level : v.value <= level; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        if (inside(current)) {
            kept.push_back(current);
        }
        if (inside(current) != inside(next)) {
            kept.push_back(Between(current, next, level));
        }
    }
    return kept;
}

bool HasArea(const Polygon& polygon)
{
    if (polygon.size() < 3) {
        return false;
    }
    SbVec3f normal(0.0f, 0.0f, 0.0f);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        normal += (polygon[i].position - polygon[0].position).cross(polygon[i + 1].position - polygon[0].position);
    }
    return normal.sqrLength() > 0.0f;
}

}  // namespace

ContourBands::ContourBands(std::vector<float> levels) : levels_(std::move(levels))
{
    std::sort(levels_.begin(), levels_.end());
    levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
}

int ContourBands::bandOf(float value) const
{
    return static_cast<int>(std::upper_bound(levels_.begin(), levels_.end(), value) - levels_.begin());
}

void ContourBands::cutTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Sink& sink) const
{
    const Polygon triangle{a, b, c};
    if (!HasArea(triangle)) {
        return;
    }
    const int lowest = bandOf(std::min({a.value, b.value, c.value}));
    const int highest = bandOf(std::max({a.value, b.value, c.value}));
    if (lowest == highest) {
        sink(triangle, lowest);
        return;
    }
    for (int band = lowest; band <= highest; ++band) {
        Polygon piece = triangle;
        if (band > 0) {
            piece = ClipAt(piece, levels_[static_cast<std::size_t>(band - 1)], true);
        }
        if (band < static_cast<int>(levels_.size())) {
            piece = ClipAt(piece, levels_[static_cast<std::size_t>(band)], false);
        }
        if (HasArea(piece)) {
            sink(piece, band);
        }
    }
}
