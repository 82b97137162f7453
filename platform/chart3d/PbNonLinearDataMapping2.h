#pragma once

#include "chart3d/PbBase.h"

#include <Inventor/SbColor.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Value-to-colour mapping by (value, colour) pairs. The pairs are kept sorted by value, so callers
// may hand them in any order; between two values the colour is interpolated linearly, outside the
// range it is the nearest end colour.
class PbNonLinearDataMapping2 : public PbBase {
public:
    enum Type : std::int32_t { LINEAR_PER_LEVEL = 1 };

    struct Level {
        float value;
        SbColor color;
    };

    void setValues(Type type, std::int32_t count, const float* values, const SbColor* colors);
    SbColor getColor(float value) const;
    // getColor of each of `count` values into `colors`. Neighbouring values mostly share a level
    // span, so the search starts from the previous value's span.
    void getColors(const float* values, std::size_t count, SbColor* colors) const;
    const std::vector<Level>& levels() const { return levels_; }

private:
    // From a level to the next: the colour at `value` + d is from + step · d / width.
    struct Span {
        float value;
        float width;
        float from[3];
        float step[3];
    };

    std::vector<Level> levels_;
    std::vector<Span> spans_;
};
