#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The arithmetic of the worker's gain search, averaging and multi-gain merge, free of the card.
namespace MultiGainScan {

constexpr int kSamples = 4096;
constexpr int kPoints = 3241;
constexpr int kMaxSteps = 8;
constexpr int kStepGain = 20;

// Search results.
constexpr int kGainFound = 1;
constexpr int kUnknownHeadClass = -2;
constexpr int kTooWeak = -4;

// The highest gain of a head class; 0 for a class that has none.
int GainLimit(int headClass);
// The gains of the steps from a start gain: +20 dB each, at most 8, none above the limit but
// the first.
std::vector<int> StepGains(int startGain, int limit);
// Sweeps averaged at a gain.
int RepeatsForGain(int gain);

// Golden-section search for a gain whose peak lies in [223, 255) below `upper`. When the search
// closes in without a peak in the window, the gain is the highest one tried that did not
// saturate (0 when every one did).
int FindGain(int upper, const std::function<int(int gain)>& readPeak, std::uint16_t* gain);

struct AveragedProfile {
    float peak = 0.0f;
    bool saturated = false;
};
// The profile (reversed first kPoints samples, less the baseline of samples 3441..3640, divided
// by the n sweeps, negatives 0) from the integer sums of n sweeps.
AveragedProfile ProfileFromSums(const std::int64_t* sums, int n, float* profile);

// Each point in the units of the last (highest-gain) step, from the highest-gain step where it
// is at most 50 counts and below 0.9 of that step's peak.
void MergeSteps(const float* const* steps, int count, float lastPeak, float* merged);

} // namespace MultiGainScan
