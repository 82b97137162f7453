#pragma once

#include "document/RecordArchive.h"
#include "win32/WindowPlacement.h"

#include <cstdint>

// Rate units of a view's periodic collection.
constexpr std::uint16_t kRatePerSecond = 0;
constexpr std::uint16_t kRatePerMinute = 1;
constexpr std::uint16_t kRatePerHour = 2;

// The first record of every view in a workspace file: the collecting flag, the resolution, the
// frame's window placement and the update rate. 60 bytes, little-endian.
class CViewPlacement {
public:
    static constexpr std::uint16_t kSize = 60;

    // Reads over a copy of the current values and takes it over only when a record was read. A
    // record of the older layout (shorter than 60 bytes, or without the placement's length 44)
    // holds a frame rectangle at offset 12 and is converted. Collecting and the reserved word are
    // always 0 afterwards.
    BOOL Read(CRecordArchive* ar);
    std::uint16_t Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    std::uint32_t reserved = 0;            // written as 0, ignored when read
    std::uint32_t collecting = 0;
    std::uint32_t resolution = 0;          // 0 High, 1 Medium, 2 Low
    WINDOWPLACEMENT placement{kWindowPlacementLength, 0, SW_SHOWNORMAL, {0, 0}, {0, 0}, {0, 0, 300, 300}};
    std::uint16_t updateRate = 0;          // updates per rate unit; 0 = none
    std::uint16_t rateUnit = kRatePerSecond;

private:
    void ConvertOlderLayout(const CViewPlacement& current);
};
