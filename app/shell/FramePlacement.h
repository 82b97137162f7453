#pragma once

#include "document/RecordArchive.h"

#include <cstdint>

// The main window's record in a workspace file: its screen rectangle and the automatic backup
// settings. 28 bytes, little-endian.
class CFramePlacement {
public:
    static constexpr std::uint16_t kSize = 28;
    static constexpr std::uint16_t kDefaultBackupInterval = 10;

    // The rectangle defaults to the full-screen client area.
    CFramePlacement();

    // Reads over a copy of the current values and takes it over only when a record was read: a
    // shorter stored record changes its leading fields only, a longer one is cut.
    BOOL Read(CRecordArchive* ar);
    std::uint16_t Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    std::uint32_t reserved = 0;                              // written as 0, not interpreted
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::uint32_t backupOn = 0;
    std::uint16_t backupInterval = kDefaultBackupInterval;   // timer-1 ticks
    std::uint8_t reserved26[2] = {0, 0};
};
