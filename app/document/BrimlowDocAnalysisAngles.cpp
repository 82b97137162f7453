/*
 * Gives the rest of the document checked access to the angle tables, profiles and peak values of
 * the two axes. In cross-section mode each axis has its own theta table, otherwise both share
 * m_theta, and GetAxisThetaTable makes that choice for the others. Tables hold radians and are
 * converted on reading; an axis of 2 or more yields 0, null or an empty result.
 */
#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include <algorithm>

namespace {

// Reading and searching test different unit codes: a read gives radians for 2 and degrees for
// anything else, while a search takes degrees for 1 and radians for anything else. Code 0
// therefore means degrees in GetTheta but radians in FindThetaIndex.
constexpr int kRadians = 2;
constexpr int kSearchInDegrees = 1;

float ToDegrees(float radians)
{
    return static_cast<float>(radians * 180.0 * (1.0 / kPi));
}

// Entry i of a theta table with count entries, in the given angle unit; 0 outside the table.
float ThetaInUnit(const float* theta, int count, int i, int unit)
{
    if (theta == nullptr || i < 0 || i >= count) {
        return 0.0f;
    }
    return unit == kRadians ? theta[i] : ToDegrees(theta[i]);
}

// The first entry at or above the angle, the last one when the angle lies beyond the table or
// compares with nothing (NaN); 0 for an empty table.
short SearchTheta(const float* theta, int count, float angle, int unit)
{
    if (theta == nullptr || count <= 0) {
        return 0;
    }
    if (unit == kSearchInDegrees) {
        angle *= 0.017453292f;
    }
    const int last = count - 1;
    if (angle > theta[last]) {
        return static_cast<short>(last);
    }
    // Needs an ascending table. With entries 0, 0.1 and 0.2, an angle of 0.15 gives index 2.
    const float* const found = std::find_if(theta, theta + last, [angle](float t) { return t >= angle; });
    return static_cast<short>(found - theta);
}

} // namespace

int CBrimlow32Doc::AxisThetaCount(WORD axis) const
{
    if (axis >= 2) {
        return 0;
    }
    return m_crossSectionMode ? m_pointCount[axis] : kProfilePoints;
}

CBrimlow32Doc::AxisData CBrimlow32Doc::AxisDataOf(WORD axis)
{
    const float* const theta = GetAxisThetaTable(axis);
    // A bad axis has already produced a null table, so m_profile is not indexed with it.
    if (theta == nullptr || m_profile[axis] == nullptr) {
        return {};
    }
    // The smaller count keeps each index valid in both the profile and the theta table.
    return {m_profile[axis].get(), theta, std::min<int>(m_pointCount[axis], AxisThetaCount(axis))};
}

float CBrimlow32Doc::GetAngleRange(int unit)
{
    return unit == kRadians ? static_cast<float>(kPi / 2.0) : 90.0f;
}

float CBrimlow32Doc::GetTheta(int i, int unit)
{
    return ThetaInUnit(m_theta.get(), kProfilePoints, i, unit);
}

float CBrimlow32Doc::GetAxisTheta(int i, int unit, WORD axis)
{
    return ThetaInUnit(GetAxisThetaTable(axis), AxisThetaCount(axis), i, unit);
}

float* CBrimlow32Doc::GetThetaTable()
{
    return m_theta.get();
}

float* CBrimlow32Doc::GetAxisThetaTable(WORD axis)
{
    if (axis >= 2) {
        return nullptr;
    }
    return m_crossSectionMode ? m_axisTheta[axis].get() : m_theta.get();
}

short CBrimlow32Doc::FindThetaIndex(float angle, int unit)
{
    return SearchTheta(m_theta.get(), kProfilePoints, angle, unit);
}

short CBrimlow32Doc::FindAxisThetaIndex(float angle, int unit, WORD axis)
{
    const AxisData data = AxisDataOf(axis);
    return SearchTheta(data.theta, data.count, angle, unit);
}

float CBrimlow32Doc::GetPhi(WORD axis, int unit)
{
    if (axis >= 2) {
        return 0.0f;
    }
    return unit == kRadians ? static_cast<float>(m_phi[axis] * (kPi / 180.0)) : m_phi[axis];
}

WORD CBrimlow32Doc::GetPointCount(WORD axis)
{
    return axis < 2 ? m_pointCount[axis] : 0;
}

float* CBrimlow32Doc::GetProfile(WORD axis)
{
    return axis < 2 && m_pointCount[axis] > 0 ? m_profile[axis].get() : nullptr;
}

float CBrimlow32Doc::GetPeakValue(WORD axis)
{
    return axis < 2 ? m_peakValue[axis] : 0.0f;
}

float CBrimlow32Doc::GetZeroLevel()
{
    return 0.0f;
}

float CBrimlow32Doc::GetCalibration()
{
    return m_calibration;
}
