/*
 * Derives the centroid of a profile and its value at a given angle, the latter in the display
 * units chosen in the settings. ComputeCentroid works in the unit of its theta table, and its
 * callers convert the radian result where they need degrees.
 */
#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include <cmath>

namespace {

enum DisplayUnits : WORD { kRelative = 0, kCounts = 1, kIntensity = 2, kDecibels = 3 };

constexpr long double kSmallestWeightSum = 2.220446049250313e-16L;

// Trapezoid weight of point i of n (n >= 2) on the table theta.
long double TrapezoidWeight(const float* theta, int n, int i)
{
    // An end point stands in for its missing neighbour and gets half an interval: angles 0, 1 and
    // 3 have weights 0.5, 1.5 and 1.
    const int below = i > 0 ? i - 1 : 0;
    const int above = i < n - 1 ? i + 1 : n - 1;
    return (static_cast<long double>(theta[above]) - theta[below]) / 2.0L;
}

} // namespace

BOOL CBrimlow32Doc::ComputeCentroid(const float* p, const float* theta, int n, float threshold, float* result)
{
    *result = 0.0f;
    // One point has no trapezoid weight.
    if (p == nullptr || theta == nullptr || n < 2) {
        return FALSE;
    }
    long double weighted = 0.0L;
    long double total = 0.0L;
    for (int i = 0; i < n; ++i) {
        if (p[i] >= threshold) {
            const long double mass = p[i] * TrapezoidWeight(theta, n, i);
            weighted += theta[i] * mass;
            total += mass;
        }
    }
    // Written so that a NaN sum fails too. Profile 0, 2, 2 on angles 0, 1, 3 has masses 0, 3 and
    // 2, giving 9 / 5 = 1.8.
    if (!(std::fabs(total) > kSmallestWeightSum)) {
        return FALSE;
    }
    *result = static_cast<float>(weighted / total);
    return TRUE;
}

float CBrimlow32Doc::GetCentroidAngle(WORD axis)
{
    const AxisData data = AxisDataOf(axis);
    float centroid = 0.0f;
    if (data.count == 0 ||
        !ComputeCentroid(data.profile, data.theta, data.count, m_settings.noisePeak[axis], &centroid)) {
        return 0.0f;
    }
    return centroid * kDegreesPerRadianFloat;
}

float CBrimlow32Doc::GetValueAt(WORD axis, float angleDegrees)
{
    const AxisData data = AxisDataOf(axis);
    // Both ends of the table are allowed; the negated comparisons turn away a NaN angle.
    if (data.count == 0 || !(angleDegrees >= GetAxisTheta(0, 0, axis)) ||
        !(angleDegrees <= GetAxisTheta(data.count - 1, 0, axis))) {
        return 0.0f;
    }
    const int i = FindAxisThetaIndex(angleDegrees, 1, axis);
    const float thetaI = GetAxisTheta(i, 0, axis);
    float v = data.profile[i];
    // The search runs in radians: an angle a rounding step above the first entry may land on it.
    if (thetaI != angleDegrees && i > 0) {
        const float thetaBelow = GetAxisTheta(i - 1, 0, axis);
        // Linear between the neighbours: values 40 at 10 degrees and 60 at 12 give 50 at 11.
        v = (data.profile[i] - data.profile[i - 1]) / (thetaI - thetaBelow) * (angleDegrees - thetaBelow) +
            data.profile[i - 1];
    }
    if (std::isnan(v)) {
        return 0.0f;
    }
    switch (m_settings.units) {
    case kCounts:
        return v;
    case kIntensity:
        return v * m_calibration;
    case kDecibels:
        // Values up to 1 read as 0 dB, which keeps the logarithm from going negative; 100 gives 20
        // dB.
        return v > 1.0f ? 10.0f * std::log10(v) : 0.0f;
    default:
        return v * 0.003921569f;
    }
}
