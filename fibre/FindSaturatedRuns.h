#pragma once

#include <cstdint>
#include <vector>

// Runs of a scan held at its saturation level: a run starts at the last sample before the first
// sample equal to level and ends at the first sample below level after it. A run still open at
// the last point is closed there. True when at least one run closed before the last point.
bool FindSaturatedRuns(unsigned short nPoints, const float* scan, float level, std::vector<std::uint16_t>& starts,
                       std::vector<std::uint16_t>& ends);
