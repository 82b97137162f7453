/*
 * Walks the scan once, switching between outside and inside a run, so starts and ends are appended
 * in turn. With level 9, samples 3, 9, 9, 4 give start 0 and end 3.
 */
#include "fibre/FindSaturatedRuns.h"

#include <limits>

bool FindSaturatedRuns(unsigned short nPoints, const float* scan, float level, std::vector<std::uint16_t>& starts,
                       std::vector<std::uint16_t>& ends)
{
    if (level < std::numeric_limits<float>::min()) {
        return false;
    }
    bool inRun = false;
    for (int i = 1; i < nPoints; ++i) {
        if (!inRun && scan[i] == level) {
            starts.push_back(static_cast<std::uint16_t>(i - 1));
            inRun = true;
        } else if (inRun && scan[i] < level) {
            ends.push_back(static_cast<std::uint16_t>(i));
            inRun = false;
        }
    }
    // Read before the closing entry below is added; the caller must pass ends in empty.
    const bool closedAny = !ends.empty();
    if (inRun) {
        // Every start needs its end, or the stitch would pair past the list.
        ends.push_back(static_cast<std::uint16_t>(nPoints - 1));
    }
    return closedAny;
}
