#pragma once

#include "document/RecordArchive.h"
#include "mfc/GdiTypes.h"

#include <cstdint>

// Statistics modes of the Beam Statistics view.
constexpr std::uint32_t kStatisticsContinuous = 1;
constexpr std::uint32_t kStatisticsRolling = 2;
constexpr std::uint32_t kStatisticsFinite = 3;

// Log outputs.
constexpr std::uint32_t kLogNone = 1;
constexpr std::uint32_t kLogFile = 2;
constexpr std::uint32_t kLogPort = 3;

// Shown statistics, in column order.
constexpr std::uint32_t kShowValue = 0x01;
constexpr std::uint32_t kShowMean = 0x02;
constexpr std::uint32_t kShowMin = 0x04;
constexpr std::uint32_t kShowMax = 0x08;
constexpr std::uint32_t kShowStdDev = 0x10;
constexpr std::uint32_t kShowMinLimit = 0x20;
constexpr std::uint32_t kShowMaxLimit = 0x40;

constexpr int kBeamColumnWidthCount = 21;

// The Beam Statistics view's choices: 592 bytes, little-endian, one data record after the view's
// placement record. Twenty fields also live in the profile section BEAMDATA between runs.
class CBeamDataSettings {
public:
    static constexpr std::uint16_t kSize = 592;

    CBeamDataSettings();

    // Reads over a copy and takes it over only when a record was read. Text fields always end in
    // a terminator afterwards and an unknown delimiter reads as 1.
    BOOL Read(CRecordArchive* ar);
    BOOL Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    // The twenty profile keys of section `section`, with their defaults when absent.
    void ReadProfile(const char* section);
    void WriteProfile(const char* section) const;

    std::uint16_t userClip1 = 800;        // tenths of a percent
    std::uint16_t rateUnit = 0;
    std::uint16_t updateRate = 10;
    std::uint16_t reserved6 = 0;
    std::uint32_t samplesTaken = 0;
    std::uint16_t rollingLength = 10;
    std::uint16_t finiteCount = 10;
    std::uint32_t widthRows = 0;          // 0x40 5 %, 0x01 13.5 %, 0x04 50 %, 0x10 user 1, 0x20 user 2
    std::uint32_t ratioRows = 0;          // 0x10 5 %, 0x01 13.5 %, 0x02 50 %, 0x04 user 1, 0x08 user 2
    std::uint32_t flatTop = 0;
    std::uint32_t shownStatistics = kShowValue;
    std::uint32_t centroidRows = 0;
    std::uint32_t peakRows = 0;
    std::uint32_t reserved40[3] = {};
    std::uint32_t statisticsMode = kStatisticsContinuous;
    std::uint32_t logOutput = kLogNone;
    std::uint32_t delimiter = 4;
    char logFilePath[256] = {};
    char portName[16] = "COM1:";
    std::uint32_t logTime = 0;
    std::uint32_t logDate = 0;
    std::uint32_t logSerialNumber = 0;
    char serialNumber[16] = {};
    std::uint32_t firstColumnWidths[6] = {125, 125, 125, 125, 125, 125};
    LOGFONT listFont{8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"};
    std::uint32_t pointing = 0;
    std::uint32_t pointingState = 0;
    std::uint32_t reserved456 = 0;
    std::uint16_t userClip2 = 900;
    std::uint16_t reserved462 = 0;
    std::uint32_t reserved464 = 0;
    std::uint16_t reserved468 = 135;
    std::uint16_t reserved470 = 500;
    std::uint32_t amplitudeRows = 0;      // 0x01 centroid, 0x02 peak, 0x04 user angle 1, 0x08 user angle 2
    std::int16_t userAngle1 = 0;          // tenths of a degree
    std::int16_t userAngle2 = 0;
    std::uint16_t userRatio1 = 800;       // tenths of a percent
    std::uint16_t userRatio2 = 900;
    std::uint32_t apertureRows = 0;       // 0x01 5 %, 0x02 13.5 %, 0x04 50 %, 0x08 user 1, 0x10 user 2
    std::uint32_t mfdRows = 1;
    std::uint32_t effectiveAreaRows = 1;
    std::uint32_t reserved496[2] = {};
    std::uint32_t columnWidths[kBeamColumnWidthCount] = {125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125,
                                                          125, 125, 125, 125, 125, 125, 125, 125, 125, 125};
    std::uint32_t reserved588 = 0;
};
