#pragma once

#include "document/RecordArchive.h"

#include <cstdint>
#include <string>

// The statistic lines of the time statistics chart, as bits of CTimeStatSettings::statLines.
constexpr std::uint32_t kStatMean = 0x1;
constexpr std::uint32_t kStatMinimum = 0x2;
constexpr std::uint32_t kStatMaximum = 0x4;
constexpr std::uint32_t kStatDeviation = 0x8; // four lines: mean +-1 and +-2 standard deviations

constexpr std::uint16_t kParamAngularWidth = 22;
constexpr std::uint16_t kParamEffectiveArea = 29;
constexpr std::uint16_t kAxisBoth = 2;

// The time statistics view's settings: 688 bytes, little-endian, one data record after the view
// placement. Texts are NUL-terminated Windows-1252 within their width. The count and capacity
// of the view's points are part of it, so that a reader knows how many point values follow.
class CTimeStatSettings {
public:
    static constexpr std::uint16_t kSize = 688;
    static constexpr std::size_t kNameSize = 256;
    static constexpr std::size_t kFaceSize = 80;

    CTimeStatSettings();

    // Reads over a copy and takes it over only when a record was read (a shorter one changes its
    // leading fields only). Values a damaged record could hold are then brought into their ranges.
    BOOL Read(CRecordArchive* ar);
    BOOL Write(CRecordArchive* ar) const;

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);

    // Names and font face as UTF-8.
    std::string Name(int set) const;
    void SetName(int set, const std::string& text);
    std::string FontFace() const;
    void SetFontFace(const std::string& text);

    std::uint32_t reserved0 = 0; // written as 0, ignored when read
    std::uint32_t gridOn = 1;
    std::uint32_t reserved1 = 1;
    std::uint32_t statLines = 0;
    std::uint32_t showCalculations = 0;
    std::uint32_t autoX = 1;
    std::uint32_t autoY = 1;
    std::uint16_t updateRate = 10;
    std::uint16_t rateUnit = 0;
    std::uint16_t duration = 1000;
    std::uint16_t durationUnit = 3;
    std::uint32_t manual = 0;
    std::uint16_t setCount = 2;
    std::uint16_t xUnit = 3;
    std::uint16_t clipLevel = 50; // tenths of a percent
    std::uint16_t paramType = kParamAngularWidth;
    std::uint32_t colors[2] = {0x0000FF, 0xFF0000};
    char names[2][kNameSize] = {};
    std::uint16_t capacity = 0;
    std::uint16_t count = 0;
    float xMin = 0.0f;
    float xMax = 10.0f;
    float yMin = 0.0f;
    float yMax = 1.0f;
    char fontFace[kFaceSize] = {};
    std::uint32_t fontSize = 10;
    std::uint32_t bold = 0;
    std::uint16_t axisChoice = kAxisBoth;
    std::uint16_t padding0 = 0;
    std::uint32_t amplitudeReference = 1; // 0 centroid, 1 peak, 2 user angle
    std::int16_t userAngle = 0;           // tenths of a degree
    std::uint16_t padding1 = 0;

private:
    void MakeConsistent(std::uint16_t previousCapacity);
};

// The values of one parameter set after the settings record: `count` f32 values in records of
// 1024 values while more than 1024 remain, then one record of the rest. Reading fails on a
// missing, damaged or short record.
BOOL WritePointRecords(CRecordArchive* ar, const double* values, std::size_t count);
BOOL ReadPointRecords(CRecordArchive* ar, double* values, std::size_t count);
