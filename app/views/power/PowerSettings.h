#pragma once

#include "document/RecordArchive.h"
#include "mfc/GdiTypes.h"

#include <cstdint>

// The Power view's settings: which cones and power fractions it lists, about which axis, in
// degrees or as numerical aperture, its colours, and copies of the document's reference power,
// unit and total power as they stood at the last drawing. 96 bytes, little-endian, one data record.
class CPowerSettings {
public:
    static constexpr std::uint16_t kSize = 96;
    static constexpr int kCones = 3;
    static constexpr int kFractions = 3;
    static constexpr std::size_t kUnitSize = 12;

    // Reads over the current values; a failed read changes nothing.
    BOOL Read(CRecordArchive* ar);
    std::uint16_t Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    // Copies a unit text of the document, cut to fit and always NUL-terminated, zeros behind.
    void SetReferenceUnit(const char* unit);

    std::uint32_t coneMask = 7;                       // bit k shows cone k + 1
    float coneAngle[kCones] = {5.0F, 10.0F, 45.0F};   // half-angles in degrees
    float referencePower = 1.0F;
    char referenceUnit[kUnitSize] = {'m', 'W'};      // Windows-1252 bytes
    float totalPower = 0.0F;                          // 0: no 3D power data
    std::uint32_t opticalAxis = 1;                    // 1 about the optical axis, 0 the centroid
    COLORREF textColor = 0x00FF00;
    COLORREF gridColor = 0x00FF00;
    COLORREF dataColor = 0xFFFFFF;
    COLORREF backgroundColor = 0x000000;
    std::uint32_t reserved1[2] = {};                  // written as 0, ignored when read
    std::uint32_t fractionMask = 7;                   // bit k shows fraction k + 1
    float powerFraction[kFractions] = {25.0F, 50.0F, 75.0F}; // percent
    std::uint32_t reserved2[2] = {};
    std::uint32_t angleAsNa = 0;                      // show angles as sin of the half-angle
    std::uint32_t reserved3 = 0;
};
