// The parts of the document interface that the measurement document answers from its settings
// and flags.
#include "document/BrimlowDoc.h"

namespace {
constexpr int kMaxUpdateRate = 5;
} // namespace

BOOL CBrimlow32Doc::SupportsPowerView()
{
    return TRUE;
}

BOOL CBrimlow32Doc::Supports3DViews()
{
    return TRUE;
}

int CBrimlow32Doc::GetMaxUpdateRate()
{
    return kMaxUpdateRate;
}

int CBrimlow32Doc::GetAverages()
{
    return static_cast<int>(m_settings.averages);
}

void CBrimlow32Doc::SetAverages(int n)
{
    // The count is kept as an unsigned 32-bit value, so n must not be negative: -1 would be stored
    // as 4294967295.
    m_settings.averages = static_cast<std::uint32_t>(n);
}

int CBrimlow32Doc::GetSmoothing()
{
    return static_cast<int>(m_settings.smoothing);
}

void CBrimlow32Doc::SetSmoothing(int n)
{
    m_settings.smoothing = static_cast<std::uint32_t>(n);
}

BOOL CBrimlow32Doc::IsPerpendicular()
{
    // Also TRUE while cross sections show, because EnterCrossSections sets this scan mode.
    return m_settings.scanMode == kScanModePerpendicular ? TRUE : FALSE;
}

float CBrimlow32Doc::GetPeakIrradiance()
{
    // Follows the selected axis, so the answer changes with m_selectedAxis.
    return GetPeakValue(m_selectedAxis);
}

int CBrimlow32Doc::GetScanMode()
{
    return static_cast<int>(m_settings.scanMode);
}

BOOL CBrimlow32Doc::IsCrossSectionMode()
{
    return m_crossSectionMode != 0 ? TRUE : FALSE;
}

float CBrimlow32Doc::GetTotalPower()
{
    // At zero there is no total to calibrate with, and UpdateCalibration keeps its old factor.
    return m_settings.totalPower;
}

float CBrimlow32Doc::GetReferencePower()
{
    return m_settings.referencePower;
}

WORD CBrimlow32Doc::GetUnits()
{
    return m_settings.units;
}

char* CBrimlow32Doc::GetReferenceUnitText()
{
    // Hands out the settings' own 12-byte field, not a copy: writing through the pointer changes
    // the document, and the caller must not free it.
    return m_settings.referenceUnit;
}

BOOL CBrimlow32Doc::IsMfdMode()
{
    return m_settings.mfdMode != 0 ? TRUE : FALSE;
}
