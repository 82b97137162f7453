#include "document/BrimlowDoc.h"

#include "resources/StringIds.h"

#include <algorithm>
#include <numeric>

namespace {

// The dark samples behind the profile that give its baseline.
constexpr int kBaselineFirst = 3441;
constexpr int kBaselineCount = 200;
constexpr float kFullScale = 255.0f;

// Replaces raw[0..last] by the centred running mean of copy, width 2 * half + 1, shrinking
// symmetrically towards both ends of the run, worked from the top down with a running sum.
void SmoothRun(float* raw, const float* copy, int last, int half)
{
    double sum = 0.0;
    int lo = last + 1; // the window is copy[lo..hi], empty at the start
    int hi = last;
    for (int i = last; i >= 0; --i) {
        const int width = std::min({half, i, last - i});
        while (lo > i - width) {
            sum += copy[--lo];
        }
        while (hi > i + width) {
            sum -= copy[hi--];
        }
        raw[i] = static_cast<float>(sum / (2 * width + 1));
    }
}

} // namespace

void CBrimlow32Doc::SmoothScans()
{
    if (m_settings.smoothing <= 2) {
        return;
    }
    const int half = static_cast<int>(m_settings.smoothing / 2);
    for (int axis = 0; axis < 2; ++axis) {
        if (m_rawCount[axis] < kRawSamples) {
            continue;
        }
        float* raw = m_rawScan[axis].get();
        float* copy = m_accumulator[axis].get();
        std::copy(raw, raw + kRawSamples, copy);
        // The samples that become the profile; the baseline behind them stays raw.
        SmoothRun(raw, copy, kProfilePoints - 1, half);
    }
}

int CBrimlow32Doc::ProcessScans()
{
    bool processed = false;
    bool saturated = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_rawCount[axis] == 0) {
            continue;
        }
        const float baseline = TakeProfile(axis);
        m_pointCount[axis] = std::min<WORD>(m_rawCount[axis], kProfilePoints);
        m_rawCount[axis] = 0;
        FindAxisPeak(static_cast<WORD>(axis));
        if (!m_settings.mfdMode) {
            processed = true;
            saturated = saturated || baseline + m_peakValue[axis] >= kFullScale;
        }
    }
    // Saturated when either axis is, as the result says.
    if (processed) {
        m_saturated = saturated;
    }
    if (saturated) {
        ShowBeamInfo(IDS_SIGNAL_SATURATED);
        return -1;
    }
    CloseBeamInfo();
    return 1;
}

float CBrimlow32Doc::TakeProfile(int axis)
{
    const float* raw = m_rawScan[axis].get();
    float* profile = m_profile[axis].get();
    if (m_loading) {
        // A stored profile was processed when it was saved: it is taken over unchanged.
        const int count = std::min<int>(m_rawCount[axis], kProfilePoints);
        std::copy(raw, raw + count, profile);
        return m_settings.baseline[axis];
    }
    const float* dark = raw + kBaselineFirst;
    const float sum = std::accumulate(dark, dark + kBaselineCount, 0.0f);
    const float baseline = std::max(0.0f, sum * 0.005f);
    const float highest = std::max(0.0f, *std::max_element(dark, dark + kBaselineCount));
    m_settings.baseline[axis] = baseline;
    m_settings.noisePeak[axis] = highest - baseline;
    for (int i = 0; i < kProfilePoints; ++i) {
        profile[i] = std::max(0.0f, raw[kProfilePoints - 1 - i] - baseline);
    }
    return baseline;
}
