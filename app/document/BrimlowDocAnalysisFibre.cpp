/*
 * Computes the mode field diameter and the effective area of a fibre from the measured profile of
 * one axis. Both start from AxisDataOf and return 0 when a step fails. The diameter needs only a
 * centroid and an index range, while the area runs through folding, sign assignment, near-field
 * transform and integration, in that order. Library buffers are read before Varnock_ReleaseMemory
 * is called.
 */
#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include "fibre/Varnock.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr float kRadialStep = 0.1f;          // micrometres
constexpr float kLowestFoldablePeak = 4.0f;  // counts
constexpr unsigned short kSignMinLevel = 4;
constexpr unsigned short kSignWindow = 40;

// The folded profile, copied out of the library before its memory is released.
struct FoldedProfile {
    std::unique_ptr<float[]> values;
    std::unique_ptr<float[]> angles;
    unsigned short count = 0;
};

bool FoldAndCopy(const float* profile, const float* theta, int n, float peak, FoldedProfile& folded)
{
    float* values = nullptr;
    float* angles = nullptr;
    unsigned short count = 0;
    if (!Varnock_FoldData(static_cast<unsigned short>(n), profile, theta, peak, values, angles, count)) {
        return false;
    }
    folded.values.reset(new (std::nothrow) float[count]);
    folded.angles.reset(new (std::nothrow) float[count]);
    // The library memory is released below even when an allocation failed; count then stays 0.
    const bool copied = folded.values && folded.angles;
    if (copied) {
        std::copy(values, values + count, folded.values.get());
        std::copy(angles, angles + count, folded.angles.get());
        folded.count = count;
    }
    Varnock_ReleaseMemory();
    return copied;
}

// How many leading folded angles lie below the limit (degrees).
int CountWithinLimit(const float* angles, int count, float limitDegrees)
{
    // The negated comparison makes a NaN angle end the count. With a limit of 20, angles of 0, 10
    // and 20 degrees give 2, because the limit itself is excluded.
    const float* const beyond = std::find_if(
        angles, angles + count, [limitDegrees](float angle) { return !(angle * kDegreesPerRadianFloat < limitDegrees); });
    return static_cast<int>(beyond - angles);
}

} // namespace

float CBrimlow32Doc::ComputeMfd(WORD axis)
{
    const AxisData data = AxisDataOf(axis);
    float centroid = 0.0f;
    // This also turns away a bad axis and a profile of fewer than two points, so the index
    // searches below have a table to work on.
    if (!ComputeCentroid(data.profile, data.theta, data.count, 0.0f, &centroid)) {
        return 0.0f;
    }
    const float centroidDegrees = centroid * kDegreesPerRadianFloat;
    // The searches take degrees (unit 1), while the library receives the centroid in radians. A
    // centroid of 2 degrees with a limit of 20 selects the samples from about -18 to 22 degrees.
    const short lo = FindAxisThetaIndex(centroidDegrees - m_settings.angularLimit, 1, axis);
    const short hi = FindAxisThetaIndex(centroidDegrees + m_settings.angularLimit, 1, axis);
    // The library refuses a range without two samples (a limit of 0 or NaN, an edge centroid).
    float mfd = 0.0f;
    if (!Varnock_ComputeMFD(static_cast<unsigned short>(data.count), data.profile, data.theta, 0,
                            static_cast<unsigned short>(lo), static_cast<unsigned short>(hi), centroid,
                            m_settings.wavelength, mfd)) {
        return 0.0f;
    }
    return mfd;
}

float CBrimlow32Doc::ComputeEffectiveArea(WORD axis)
{
    const AxisData data = AxisDataOf(axis);
    // The count is tested first because it is 0 for a bad axis, which must not index m_peakValue.
    // The negated comparison also refuses a NaN peak.
    if (data.count == 0 || !(m_peakValue[axis] >= kLowestFoldablePeak)) {
        return 0.0f;
    }
    FoldedProfile folded;
    if (!FoldAndCopy(data.profile, data.theta, data.count, m_peakValue[axis], folded)) {
        return 0.0f;
    }
    const int withinLimit = CountWithinLimit(folded.angles.get(), folded.count, m_settings.angularLimit);
    std::unique_ptr<short[]> signs(new (std::nothrow) short[folded.count]);
    // Fewer than two samples leave nothing to transform.
    if (!signs || withinLimit < 2) {
        return 0.0f;
    }
    short* signArray = signs.get();
    // Signs are assigned over the whole folded profile, although the transform below reads only
    // the part within the angular limit.
    Varnock_SignData(folded.count, folded.values.get(), kSignMinLevel, kSignWindow, signArray);
    float* nearField = nullptr;
    unsigned short nearCount = 0;
    if (!Varnock_NearField(static_cast<unsigned short>(withinLimit), folded.values.get(), folded.angles.get(),
                           signs.get(), kRadialStep, m_settings.wavelength, nearField, nearCount)) {
        return 0.0f;
    }
    // The integration must use the radial step the near field was sampled with, and must finish
    // before the release, since nearField points into library memory.
    const float area = Varnock_ComputeEffArea(nearCount, nearField, kRadialStep);
    Varnock_ReleaseMemory();
    return area;
}

float CBrimlow32Doc::GetMfd(WORD axis)
{
    return m_settings.mfdMode && axis < 2 ? ComputeMfd(axis) : 0.0f;
}

float CBrimlow32Doc::GetEffectiveArea(WORD axis)
{
    return m_settings.mfdMode && axis < 2 ? ComputeEffectiveArea(axis) : 0.0f;
}
