#pragma once

#include "document/RecordArchive.h"
#include "views/scene/ClipLevelSettings.h"

#include <cstdint>

// View modes of the 3D view.
constexpr std::uint32_t kPolarMode = 1;
constexpr std::uint32_t kRectangularMode = 3;

// 3 stays rectangular; anything else is polar.
std::uint32_t NormalisedViewMode(std::uint32_t mode);

// The 3D view's record in a workspace file, after its placement: the clip levels, the camera
// (position, orientation, focal distance, height), the legend, contour, mode and resolution
// choices. 452 bytes, little-endian.
class CModel3dSettings : public ClipLevelSettings {
public:
    static constexpr std::uint16_t kSize = 452;

    CModel3dSettings() = default;

    // Reads over a copy and takes it over only when a record was read. A stored clip count
    // outside 1 … 64 keeps the current levels and colours, a resolution other than 0 … 2 the
    // current one; the view mode is normalised.
    BOOL Read(CRecordArchive* ar);
    std::uint16_t Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    float cameraPosition[3]{};
    float cameraAxis[3]{};
    float cameraAngle = 0.0f;
    float focalDistance = 0.0f;
    float cameraHeight = 0.0f;
    std::uint32_t heightValid = 0;
    std::uint32_t showLegend = 1;
    std::uint32_t contourMode = 0;
    std::uint32_t viewMode = kPolarMode;
    std::uint32_t resolution = 0; // 0 Low, 1 Medium, 2 High
    std::uint8_t decibels = 0;
    std::uint8_t tail[3]{};       // written as 0
};
