/*
 * Refreshes the centroid, the power in cone and then the calibration factor, which depends on the
 * gain.
 */
#include "document/BrimlowDoc.h"

#include <cmath>

float CBrimlow32Doc::GainFactor(short gain)
{
    // Decibels become an amplitude factor: gain 20 gives 0.1, gain 0 gives 1.
    return static_cast<float>(std::pow(10.0, -gain * 0.05));
}

void CBrimlow32Doc::UpdateCalibration()
{
    // Guards the division below; the earlier factor stays.
    if (m_settings.totalPower == 0.0f) {
        return;
    }
    const double detectorFactor = std::pow(6.62, 2.0);
    m_calibration = static_cast<float>(m_settings.referencePower * detectorFactor *
                                       GainFactor(static_cast<short>(m_settings.gain)) / m_settings.totalPower);
}

void CBrimlow32Doc::RecomputeAnalysis()
{
    // A set without signal has no centroid; the cones are computed regardless.
    Compute3DCentroid();
    PowerInCone();
    UpdateCalibration();
}
