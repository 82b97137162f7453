/*
 * Finds a value's band by counting the sorted levels at or below it: with levels 1 and 2, value 1
 * falls in band 1.
 */
#include "chart3d/ContourBands.h"

#include <algorithm>

ContourBands::ContourBands(std::vector<float> levels) : levels_(std::move(levels))
{
    std::sort(levels_.begin(), levels_.end());
    levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
}

int ContourBands::bandOf(float value) const
{
    return static_cast<int>(std::upper_bound(levels_.begin(), levels_.end(), value) - levels_.begin());
}
