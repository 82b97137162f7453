#pragma once

#include "document/RecordArchive.h"

#include <cstdint>

// Scan modes of the settings.
constexpr std::uint32_t kScanModeSingleAxis = 0;
constexpr std::uint32_t kScanModePerpendicular = 2;
constexpr std::uint32_t kScanModeMeasuring3D = 3;

// The measurement settings: one 120-byte data record of a workspace file. Reserved fields and the
// two padding runs are kept as read and never interpreted.
class CScanSettings {
public:
    static constexpr std::uint16_t kSize = 120;

    // Reads the record over a copy of the current values and takes it over only when the read
    // succeeded: a shorter stored record changes its leading fields only, a longer one is cut.
    BOOL Load(CRecordArchive* ar);
    std::uint16_t Save(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    std::uint16_t reserved0 = 0;
    std::uint16_t gain = 0;               // signal gain index, dB
    std::uint32_t reserved4 = 0;
    std::uint32_t scanMode = 0;           // 0 single axis, 2 perpendicular, 3 during 3D acquisition
    std::uint32_t smoothing = 1;          // boxcar points
    float phi = 0.0f;                     // azimuth of axis 0, degrees
    std::uint32_t averages = 1;
    std::uint16_t azimuthScans = 10;      // N of the 3D set
    std::uint16_t reserved26 = 0;
    float noisePeak[2] = {0.0f, 0.0f};
    float baseline[2] = {0.0f, 0.0f};
    std::uint32_t reserved44 = 1;
    std::uint32_t has3DData = 0;
    float referencePower = 1.0f;
    char referenceUnit[12] = "mW";        // Windows-1252, NUL-terminated
    float totalPower = 0.0f;              // 0 = none
    std::uint16_t units = 0;              // 0 relative, 1 counts, 2 intensity, 3 decibels
    std::uint16_t totalPowerGain = 0;
    std::int32_t headClass = -1;
    std::uint16_t reserved80 = 0;
    std::uint8_t padding82[2] = {0, 0};
    std::int32_t headFlag = -1;
    float angularLimit = 40.0f;           // degrees
    float wavelength = 1310.0f;           // nm
    std::uint32_t mfdMode = 0;
    std::uint32_t reserved100[3] = {0, 0, 0};
    std::uint16_t gain3D = 0;             // gain at which the 3D set was taken
    std::uint8_t reserved114[6] = {0, 0, 0, 0, 0, 0};
};
