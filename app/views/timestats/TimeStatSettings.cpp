/*
 * Keeps the time statistics settings as a fixed-size record and stores the point values that
 * follow it. Encode and Decode run the same field list, so both directions share one layout. Read
 * decodes into a copy, takes it over on success and then repairs values that are out of range,
 * using the capacity held before the read. The point functions carry the values as floats in
 * chunks and need the count from the caller, who has it from the settings record.
 */
#include "views/timestats/TimeStatSettings.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"
#include "views/timestats/TimeStatSamples.h"
#include "win32/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kValuesPerPointRecord = 1024;
constexpr std::uint16_t kMinCapacity = 5;

// The order and width of these fields are the record layout: the two names start at byte 56, the
// font face at 588, and the last field ends at 688. Moving, adding or resizing a field makes
// existing records decode wrongly.
const auto VisitFields = [](auto& io, auto& r) {
    io(r.reserved0);
    io(r.gridOn);
    io(r.reserved1);
    io(r.statLines);
    io(r.showCalculations);
    io(r.autoX);
    io(r.autoY);
    io(r.updateRate);
    io(r.rateUnit);
    io(r.duration);
    io(r.durationUnit);
    io(r.manual);
    io(r.setCount);
    io(r.xUnit);
    io(r.clipLevel);
    io(r.paramType);
    io(r.colors);
    io(r.names);
    io(r.capacity);
    io(r.count);
    io(r.xMin);
    io(r.xMax);
    io(r.yMin);
    io(r.yMax);
    io(r.fontFace);
    io(r.fontSize);
    io(r.bold);
    io(r.axisChoice);
    io(r.padding0);
    io(r.amplitudeReference);
    io(r.userAngle);
    io(r.padding1);
};

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& utf8)
{
    // The text is converted before it is cut, because the width counts Windows-1252 bytes and not
    // UTF-8 bytes. At most N - 1 bytes are copied into the zeroed field, so a 300-byte name keeps
    // 255 bytes and its terminator, and nothing of a longer earlier text remains.
    const std::string bytes = Windows1252FromUtf8(utf8);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

template <std::size_t N>
std::string TextOf(const char (&field)[N])
{
    // The length is bounded by the field, so a text without a terminator is not read past its end.
    return Utf8FromWindows1252(std::string(field, strnlen(field, N)));
}

} // namespace

CTimeStatSettings::CTimeStatSettings()
{
    SetName(0, "Angular Width");
    SetName(1, "Angular Width");
    SetFontFace("Arial");
}

void CTimeStatSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CTimeStatSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CTimeStatSettings::Read(CRecordArchive* ar)
{
    // Starting from the current values lets the fields that a shorter record does not reach keep
    // them.
    CTimeStatSettings scratch(*this);
    if (ReadFixedRecord(ar, scratch) == 0) {
        return FALSE;
    }
    // Taken before the assignment below overwrites it; MakeConsistent needs it when the record
    // holds a capacity of 0.
    const std::uint16_t previousCapacity = capacity;
    *this = scratch;
    MakeConsistent(previousCapacity);
    return TRUE;
}

BOOL CTimeStatSettings::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this) != 0;
}

// Each rule keeps a damaged record from indexing past a table, dividing by zero or reading
// past the point arrays.
void CTimeStatSettings::MakeConsistent(std::uint16_t previousCapacity)
{
    reserved0 = 0;
    names[0][kNameSize - 1] = '\0';
    names[1][kNameSize - 1] = '\0';
    fontFace[kFaceSize - 1] = '\0';
    if (capacity == 0) {
        capacity = previousCapacity;
    }
    // A capacity still 0 here had no earlier value to fall back on and stays 0, which also forces
    // the count to 0. Others are brought into 5 to 30000, so 3 becomes 5.
    if (capacity != 0) {
        capacity = std::clamp<std::uint16_t>(capacity, kMinCapacity, kMaxTimeStatPoints);
    }
    // Must follow the capacity rules, since the count is limited by the final capacity.
    count = std::min(count, capacity);
    if (axisChoice > kAxisBoth) {
        axisChoice = 0;
    }
    // Depends on the corrected axis choice: a stored choice of 7 has just become 0, so a stored
    // count of 2 sets drops to 1.
    setCount = (setCount == 2 && axisChoice == kAxisBoth) ? 2 : 1;
    xUnit = std::min<std::uint16_t>(xUnit, kTimeUnitPoints);
    durationUnit = std::min<std::uint16_t>(durationUnit, kTimeUnitPoints);
    rateUnit = std::min<std::uint16_t>(rateUnit, kTimeUnitHours);
    updateRate = std::max<std::uint16_t>(updateRate, 1);
    if (amplitudeReference > 2) {
        amplitudeReference = 1;
    }
    if (paramType < kParamAngularWidth || paramType > kParamEffectiveArea) {
        paramType = kParamAngularWidth;
    }
}

std::string CTimeStatSettings::Name(int set) const
{
    return TextOf(names[set == 0 ? 0 : 1]);
}

void CTimeStatSettings::SetName(int set, const std::string& text)
{
    CopyText(names[set == 0 ? 0 : 1], text);
}

std::string CTimeStatSettings::FontFace() const
{
    return TextOf(fontFace);
}

void CTimeStatSettings::SetFontFace(const std::string& text)
{
    CopyText(fontFace, text);
}

BOOL WritePointRecords(CRecordArchive* ar, const double* values, std::size_t count)
{
    std::vector<unsigned char> bytes(kValuesPerPointRecord * sizeof(float));
    // 2500 values make records of 1024, 1024 and 452 values. A full record is 4096 bytes, which
    // fits the 16-bit size; a count of 0 writes nothing and succeeds.
    for (std::size_t first = 0; first < count; first += kValuesPerPointRecord) {
        const std::size_t chunk = std::min(kValuesPerPointRecord, count - first);
        FieldWriter writer(bytes.data());
        for (std::size_t i = 0; i < chunk; ++i) {
            writer(static_cast<float>(values[first + i]));
        }
        if (WriteRecord(ar, bytes.data(), static_cast<std::uint16_t>(chunk * sizeof(float))) == 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL ReadPointRecords(CRecordArchive* ar, double* values, std::size_t count)
{
    std::vector<unsigned char> bytes(kValuesPerPointRecord * sizeof(float));
    for (std::size_t first = 0; first < count; first += kValuesPerPointRecord) {
        const std::size_t chunk = std::min(kValuesPerPointRecord, count - first);
        const auto size = static_cast<std::uint16_t>(chunk * sizeof(float));
        // When a later record fails, the values of the earlier ones are already in the caller's
        // array.
        if (ReadRecord(ar, bytes.data(), size) < size) {
            return FALSE;
        }
        FieldReader reader(bytes.data());
        for (std::size_t i = 0; i < chunk; ++i) {
            float value = 0.0f;
            reader(value);
            values[first + i] = value;
        }
    }
    return TRUE;
}
