/*
 * Supports measuring one profile at several gains: a search for a gain with a usable peak, the
 * list of gains stepping up from it, the averaging of summed samples, and the merging of the steps
 * into one profile. The functions keep no state between calls.
 */
#include "document/MultiGainScan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace MultiGainScan {

namespace {
constexpr int kLowestPeak = 223;
constexpr int kSaturatedPeak = 255;
constexpr int kBaselineFirst = 3441;
constexpr int kBaselineCount = 200;
constexpr float kMergeCeiling = 50.0f;
constexpr float kMergePeakShare = 0.9f;
} // namespace

int GainLimit(int headClass)
{
    switch (headClass) {
    case 0:
        return 139;
    case 1:
        return 159;
    default:
        return 0;
    }
}

// The start gain is in the list even when it lies above the limit.
std::vector<int> StepGains(int startGain, int limit)
{
    std::vector<int> gains{startGain};
    while (static_cast<int>(gains.size()) < kMaxSteps && gains.back() + kStepGain <= limit) {
        gains.push_back(gains.back() + kStepGain);
    }
    return gains;
}

int RepeatsForGain(int gain)
{
    if (gain < 100) {
        return 10;
    }
    return gain < 120 ? 30 : 100;
}

int FindGain(int upper, const std::function<int(int)>& readPeak, std::uint16_t* gain)
{
    if (readPeak(upper) < kLowestPeak) {
        *gain = static_cast<std::uint16_t>(upper);
        return kTooWeak;
    }
    const float golden = static_cast<float>((std::sqrt(5.0) - 1.0) * 0.5);
    int lower = 0;
    for (;;) {
        // Splits the bracket at its golden section, with weak peaks below and saturated ones
        // above. From 0 to 139 the first try is 85; if that saturates the next is 52, if it is too
        // weak 118.
        const int g = static_cast<int>(static_cast<float>(lower) + static_cast<float>(upper - lower) * golden);
        const int peak = readPeak(g);
        if (peak >= kLowestPeak && peak < kSaturatedPeak) {
            *gain = static_cast<std::uint16_t>(g);
            return kGainFound;
        }
        if (peak < kLowestPeak) {
            lower = g;
        } else {
            upper = g;
        }
        // No whole gain is left between the ends, so the lower one is taken, the side that did not
        // saturate.
        if (upper - lower <= 1) {
            *gain = static_cast<std::uint16_t>(lower);
            return kGainFound;
        }
    }
}

AveragedProfile ProfileFromSums(const std::int64_t* sums, int n, float* profile)
{
    const std::int64_t baselineSum = std::accumulate(sums + kBaselineFirst, sums + kBaselineFirst + kBaselineCount,
                                                     std::int64_t{0});
    const float baseline = std::max(0.0f, static_cast<float>(baselineSum) / kBaselineCount);
    AveragedProfile result;
    for (int j = 0; j < kPoints; ++j) {
        // The samples are reversed, and the baseline is still in summed units, so it is subtracted
        // before dividing by n.
        profile[j] = std::max(0.0f, (static_cast<float>(sums[kPoints - 1 - j]) - baseline) / static_cast<float>(n));
        result.peak = std::max(result.peak, profile[j]);
    }
    // Rounds the baseline to whole counts per scan: 1236 over 10 scans gives 124. Adding it to the
    // peak restores the level before subtraction, which is what saturates.
    const std::int64_t baselineCounts = (static_cast<std::int64_t>(baseline) + n / 2) / n;
    result.saturated = result.peak + static_cast<float>(baselineCounts) >= kSaturatedPeak;
    return result;
}

void MergeSteps(const float* const* steps, int count, float lastPeak, float* merged)
{
    for (int p = 0; p < kPoints; ++p) {
        int s = count;
        // Starts at the last step and goes down while the value is too near that step's peak or
        // above the ceiling; the first step is accepted whatever it holds. Each step down
        // multiplies by 10: with three steps and a last peak of 200, a 190 is passed over and a 19
        // in step two gives 190.
        while (s > 1 && (steps[s - 1][p] >= kMergePeakShare * lastPeak || steps[s - 1][p] > kMergeCeiling)) {
            --s;
        }
        merged[p] = steps[s - 1][p] * std::pow(10.0f, static_cast<float>(count - s));
    }
}

} // namespace MultiGainScan
