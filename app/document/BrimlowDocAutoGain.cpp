#include "document/BrimlowDoc.h"

#include "document/MultiGainScan.h"
#include "instrument/Oskavel.h"

#include <algorithm>
#include <cmath>

namespace {

// The search looks for a peak in [kLowestPeak, kSaturatedPeak).
constexpr float kLowestPeak = 223.0f;
constexpr float kSaturatedPeak = 255.0f;

bool InWindow(float peak)
{
    return peak >= kLowestPeak && peak < kSaturatedPeak;
}

} // namespace

float CBrimlow32Doc::MeasurePeakAtGain(WORD axis, WORD gain)
{
    Oskavel_SetSignalGain(m_instrument, gain);
    const int captured = std::min(CaptureScan(axis), kRawSamples);
    if (captured <= 0) {
        return 0.0f;
    }
    const float* raw = m_rawScan[axis].get();
    return std::max(0.0f, *std::max_element(raw, raw + captured));
}

short CBrimlow32Doc::FindGainForAxis(WORD axis, WORD* gain)
{
    const float golden = static_cast<float>((std::sqrt(5.0) - 1.0) / 2.0);
    WORD hi = static_cast<WORD>(MultiGainScan::GainLimit(m_settings.headClass));
    if (hi == 0) {
        return -2;
    }
    const float upperPeak = MeasurePeakAtGain(axis, hi);
    if (upperPeak < kSaturatedPeak) {
        *gain = hi;
        return upperPeak < kLowestPeak ? -4 : 1;
    }
    // Every gain tried below the window becomes lo, so once no probe lands in the window, lo is
    // the highest gain tried that does not saturate (0 when even the lowest tried saturates).
    WORD lo = 0;
    do {
        const WORD mid = static_cast<WORD>((hi - lo) * golden + lo);
        const float peak = MeasurePeakAtGain(axis, mid);
        if (InWindow(peak)) {
            *gain = mid;
            return 1;
        }
        if (peak < kLowestPeak) {
            lo = mid;
        } else {
            hi = mid;
        }
    } while (hi - lo > 1);
    *gain = lo;
    return 1;
}

int CBrimlow32Doc::RunAutoGain()
{
    m_synchronous = TRUE;
    ResetDaq();
    int result = -5;
    if (CheckCard()) {
        SelectAxis(0);
        WORD gain = m_settings.gain;
        result = FindGainForAxis(0, &gain);
        if (result == 1 && m_settings.scanMode == kScanModePerpendicular) {
            SelectAxis(1);
            WORD secondGain = gain;
            result = FindGainForAxis(1, &secondGain);
            gain = std::min(gain, secondGain);
            SelectAxis(0);
        }
        // An unknown head class found no gain at all: the current one stays.
        if (result != -2) {
            SetGain(gain);
        }
    }
    m_synchronous = FALSE;
    return result;
}
