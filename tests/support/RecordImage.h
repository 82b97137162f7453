/*
 * Lets tests feed hand-made bytes to the record reader and inspect what the record writer
 * produced. Payload bytes go through DataRecord, which puts a header with length and checksum in
 * front; Join strings records into one image, which Reader opens for loading.
 */
#pragma once

#include "document/RecordArchive.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Byte images of workspace records for reader and writer tests.
namespace RecordImage {

// Each field is stored low byte first, so a tag of 0x1234 becomes 34 12. The checksum is taken as
// given, which allows a deliberately wrong one.
inline std::vector<char> Header(std::uint16_t tag, std::uint16_t length, std::uint16_t crc)
{
    return {static_cast<char>(tag & 0xFF), static_cast<char>(tag >> 8), static_cast<char>(length & 0xFF),
            static_cast<char>(length >> 8), static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
}

inline std::vector<char> DataRecord(const std::string& payload)
{
    // The length field has 16 bits, so a payload must not exceed 65535 bytes.
    auto bytes = Header(RECORD_DATA, static_cast<std::uint16_t>(payload.size()),
                        Crc16(payload.data(), static_cast<std::uint16_t>(payload.size())));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

inline std::vector<char> Join(std::initializer_list<std::vector<char>> parts)
{
    std::vector<char> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Little-endian payload built field by field.
class Payload {
public:
    // The argument's type sets the width: a std::uint16_t of 0x0102 appends 02 01. Meant for
    // integers, as the cast converts the value.
    template <typename T>
    Payload& Add(T value)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes_.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads records from a byte image.
struct Reader {
    // Each member takes the address of the one declared before it, so the declaration order
    // matters.
    explicit Reader(std::vector<char> bytes) : file(std::move(bytes)), archive(&file, CArchive::load), ar{1, &archive} {}
    CMemFile file;
    CArchive archive;
    CRecordArchive ar;
};

// Collects the records written to it.
struct Writer {
    Writer() : archive(&file, CArchive::store), ar{1, &archive} {}
    const std::vector<char>& Bytes()
    {
        // Closing flushes the archive into the file, so call this once writing is over.
        archive.Close();
        return file.Bytes();
    }
    CMemFile file;
    CArchive archive;
    CRecordArchive ar;
};

} // namespace RecordImage
