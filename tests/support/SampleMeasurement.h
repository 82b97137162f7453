/*
 * Gives tests predictable data: a bell curve peaking near 200 at mid-range, a second axis at 0.9
 * of it, and scans that fade with their index.
 */
#pragma once

#include "document/BrimlowDoc.h"

#include <cmath>
#include <cstdint>

// Fills a document with a smooth, unsaturated measurement on both axes and a 3D set of n scans.
inline void FillSampleMeasurement(CBrimlow32Doc& doc, std::uint16_t n)
{
    doc.m_settings.azimuthScans = n;
    doc.m_settings.scanMode = 2;
    doc.m_settings.has3DData = 1;
    doc.FreeBuffers();
    doc.AllocateBuffers();
    doc.BuildThetaTable();
    constexpr int points = CBrimlow32Doc::kProfilePoints;
    for (int i = 0; i < points; ++i) {
        const double theta = (static_cast<double>(i) / (points - 1) - 0.5) * 3.14159265358979;
        const auto value = static_cast<float>(200.0 * std::exp(-theta * theta * 40.0));
        doc.m_profile[0][i] = value;
        doc.m_profile[1][i] = value * 0.9f;
        // Scans 0 to n are filled, n + 1 in all, scaled from 1.0 down to 0.9. n must be at least
        // 1, since 0 would divide zero by zero.
        for (int k = 0; k <= n; ++k) {
            doc.m_3dSet[k * points + i] = value * (1.0f - 0.1f * static_cast<float>(k) / n);
        }
    }
    for (int k = 0; k <= n; ++k) {
        doc.m_scanNoisePeaks[k] = 1.0f;
    }
}
