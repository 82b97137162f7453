/*
 * Finds the peak of a profile and measures the beam width at a clip level given in tenths of a
 * percent of that peak. FindAxisPeak stores the peak value and index that GetClipWidth later
 * relies on, so it has to run after a profile changes. FindClipCrossings searches outwards from
 * the peak for the level crossings and cross-checks them from outside in. Numerical aperture and
 * width ratio are derived from the resulting width.
 */
#include "document/BrimlowDoc.h"

#include <algorithm>
#include <cmath>

namespace {

// Points within this many of the end cannot hold an accepted peak.
constexpr int kPeakEndMargin = 10;

struct Maximum {
    int index = 0;
    float value = 0.0f;
};

// The first strict maximum, starting from 0.0 at index 0.
Maximum FirstStrictMaximum(const float* p, int n)
{
    Maximum maximum;
    for (int i = 0; i < n; ++i) {
        // The strict comparison keeps the first of equal maxima and skips NaN. A profile without a
        // positive value leaves index 0, which FindPeak rejects.
        if (p[i] > maximum.value) {
            maximum = {i, p[i]};
        }
    }
    return maximum;
}

// A crossing of the level between two neighbours, as a fractional index.
struct Crossing {
    bool found = false;
    int index = 0;
    float position = 0.0f;
};

// Outer crossings: the one farthest from the peak on each side.
Crossing OuterRightCrossing(const float* p, int n, int peakIndex, float level)
{
    Crossing farthest{false, 0, static_cast<float>(n - 2)};
    // Later hits overwrite earlier ones. Samples 10, 4, 8, 2 from a peak at index 20 cross level 5
    // after 20 and again after 22; the second wins, at 22.5.
    for (int i = peakIndex; i <= n - 2; ++i) {
        if (p[i] >= level && p[i + 1] <= level) {
            farthest = {true, i, CBrimlow32Doc::InterpolateCrossing(p, i, level)};
        }
    }
    return farthest;
}

Crossing OuterLeftCrossing(const float* p, int peakIndex, float level)
{
    Crossing farthest{false, 2, 2.0f};
    // Stopping at 3 makes samples 2 and 3 the last pair examined; the first two samples are not
    // looked at.
    for (int i = peakIndex; i >= 3; --i) {
        if (p[i] >= level && p[i - 1] <= level) {
            farthest = {true, i, CBrimlow32Doc::InterpolateCrossing(p, i - 1, level)};
        }
    }
    return farthest;
}

// Inner checks: walking from beyond an outer crossing towards the peak while the profile stays
// below the upper level, the crossing nearest the peak.
float InnerRightCrossing(const float* p, int n, int peakIndex, int outer, float level, float upper)
{
    float nearest = static_cast<float>(n - 2);
    // The walk ends at the first sample that reaches the upper level, so ripple between the two
    // levels does not stop it.
    for (int j = outer + 1; j > peakIndex && p[j] < upper; --j) {
        if (p[j] <= level) {
            nearest = CBrimlow32Doc::InterpolateCrossing(p, j - 1, level);
        }
    }
    return nearest;
}

float InnerLeftCrossing(const float* p, int peakIndex, int outer, float level, float upper)
{
    float nearest = 2.0f;
    for (int j = outer - 1; j < peakIndex && p[j] < upper; ++j) {
        if (p[j] <= level) {
            nearest = CBrimlow32Doc::InterpolateCrossing(p, j, level);
        }
    }
    return nearest;
}

} // namespace

BOOL CBrimlow32Doc::FindPeak(const float* p, int n, float* peak, int* index)
{
    *peak = 0.0f;
    *index = 0;
    if (p == nullptr || n <= 0) {
        return FALSE;
    }
    const Maximum maximum = FirstStrictMaximum(p, n);
    *index = maximum.index;
    // With 100 points, a maximum at index 1 to 89 is accepted. The index is reported even for a
    // rejected one, while the peak stays 0.
    if (maximum.index < 1 || maximum.index >= n - kPeakEndMargin) {
        return FALSE;
    }
    *peak = maximum.value;
    return TRUE;
}

void CBrimlow32Doc::FindAxisPeak(WORD axis)
{
    float peak = 0.0f;
    int index = 0;
    FindPeak(m_profile[axis].get(), m_pointCount[axis], &peak, &index);
    m_peakValue[axis] = peak;
    m_peakIndex[axis] = static_cast<WORD>(index);
}

float CBrimlow32Doc::InterpolateCrossing(const float* p, int i, float level)
{
    const float d = p[i + 1] - p[i];
    // A nearly flat pair has no usable slope, so the midpoint is taken. For samples 8 and 2 and
    // level 6 the result is i + 1/3.
    const float crossing = std::fabs(d) < 0.001f ? i + 0.5f : i + (level - p[i]) / d;
    // Written so that a NaN lands on i.
    if (!(crossing >= static_cast<float>(i))) {
        return static_cast<float>(i);
    }
    return std::min(crossing, static_cast<float>(i + 1));
}

BOOL CBrimlow32Doc::FindClipCrossings(const float* p, int n, float peak, int peakIndex, WORD clip, float* left,
                                      float* right)
{
    *left = 0.0f;
    *right = 0.0f;
    if (p == nullptr || n <= 0 || peakIndex < 1 || peakIndex >= n || !(peak > 0.0f)) {
        return FALSE;
    }
    // A clip of 500 on a peak of 200 gives level 100 and upper level 104, which is 2 percent of
    // the peak higher and capped at the peak.
    const float level = static_cast<float>(clip * peak * 0.001);
    const float upper = std::min(static_cast<float>((clip + 20) * peak * 0.001), peak);
    const Crossing outerRight = OuterRightCrossing(p, n, peakIndex, level);
    const Crossing outerLeft = OuterLeftCrossing(p, peakIndex, level);
    // A side without an outer crossing has nowhere to start its inner check: the call fails anyway.
    if (!outerRight.found || !outerLeft.found) {
        return FALSE;
    }
    const float innerRight = InnerRightCrossing(p, n, peakIndex, outerRight.index, level, upper);
    const float innerLeft = InnerLeftCrossing(p, peakIndex, outerLeft.index, level, upper);
    // The inner crossings only serve as a consistency check; the positions returned are the outer
    // ones.
    if (outerRight.position < outerLeft.position || innerRight < innerLeft) {
        return FALSE;
    }
    *left = outerLeft.position;
    *right = outerRight.position;
    return TRUE;
}

float CBrimlow32Doc::GetClipWidth(WORD axis, WORD clip)
{
    const AxisData data = AxisDataOf(axis);
    if (data.count == 0) {
        return 0.0f;
    }
    float left = 0.0f;
    float right = 0.0f;
    FindClipCrossings(data.profile, data.count, m_peakValue[axis], m_peakIndex[axis], clip, &left, &right);
    // Crossings are cut down to whole table indices, so 100.8 reads entry 100. A failed search
    // leaves both at 0, and the width becomes 0.
    const float width = GetAxisTheta(static_cast<int>(right), 0, axis) - GetAxisTheta(static_cast<int>(left), 0, axis);
    return std::max(width, 0.0f);
}

float CBrimlow32Doc::GetNumericalAperture(WORD axis, WORD clip)
{
    // The factor is pi / 360, which halves the full width and converts it to radians: a width of
    // 20 degrees gives sin(10 degrees), about 0.174.
    return static_cast<float>(std::sin(GetClipWidth(axis, clip) * 0.008726646259971648));
}

float CBrimlow32Doc::GetWidthRatio(WORD clip)
{
    if (m_pointCount[0] == 0 || m_pointCount[1] == 0 || m_settings.scanMode != kScanModePerpendicular) {
        return 0.0f;
    }
    const float w0 = GetClipWidth(0, clip);
    if (w0 == 0.0f) {
        return 0.0f;
    }
    const float w1 = GetClipWidth(1, clip);
    return w1 == 0.0f ? 0.0f : w0 / w1;
}

float CBrimlow32Doc::GetPeakAngle(WORD axis)
{
    const AxisData data = AxisDataOf(axis);
    // The maximum is searched afresh without the end margin of FindPeak, so this angle can belong
    // to a peak that m_peakValue reports as 0.
    return GetAxisTheta(FirstStrictMaximum(data.profile, data.count).index, 0, axis);
}
