#pragma once

#include "document/RecordArchive.h"
#include "views/scene/ClipLevelSettings.h"

#include <cstdint>

// The topographic view's record in a workspace file, after its placement: the clip levels, the
// camera, the legend, contour and resolution choices. 424 bytes, little-endian.
class CTopoSettings : public ClipLevelSettings {
public:
    static constexpr std::uint16_t kSize = 424;

    // clipCount 0, levels and colours 0, solid surface, legend shown, colour mapping, Low.
    CTopoSettings() = default;

    // Reads over a copy and takes it over only when a record was read. A stored clip count
    // outside 1 … 64 keeps the current levels and colours; a resolution other than 0 … 2 keeps the
    // current one.
    BOOL Read(CRecordArchive* ar);
    std::uint16_t Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    float cameraPosition[3]{};
    float focalDistance = 0.0f;
    std::uint32_t showLegend = 1;
    std::uint32_t contourMode = 0;
    std::uint32_t resolution = 0; // 0 Low, 1 Medium, 2 High
    std::uint8_t decibels = 0;
    std::uint8_t tail[3]{};       // written as 0
};
