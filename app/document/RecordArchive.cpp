/*
 * Frames blocks of bytes as records in an archive and checks them on the way back. WriteRecord
 * computes the CRC of the payload, then writes the header and the payload; ReadRecord takes the
 * same path backwards and accepts the payload only when its CRC matches. WriteTypeHeader writes a
 * header alone. Null arguments and archive exceptions come back to the caller as 0 or FALSE, not
 * as exceptions.
 */
#include "document/RecordArchive.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace {

// CRC-16 with the reflected polynomial 0x8408, initial value 0 and no final xor, eight bytes a
// step: table k gives the CRC of a byte followed by k zero bytes. Built by the compiler, so no
// record can be checked before the tables exist.
constexpr std::size_t kCrcSlices = 8;
using CrcTables = std::array<std::array<std::uint16_t, 256>, kCrcSlices>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        // Table 0 comes from a closed form instead of eight shifts per entry. For i = 1, d is
        // 0x11, and 0x1100 ^ 0x88 ^ 0x01 gives 0x1189, the first value asserted below.
        const unsigned d = ((i << 4) ^ i) & 0xFF;
        tables[0][i] = static_cast<std::uint16_t>((d << 8) ^ (d << 3) ^ (d >> 4));
    }
    for (std::size_t k = 1; k < kCrcSlices; ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            const std::uint16_t before = tables[k - 1][i];
            // The same step as CrcByte with a zero byte, so each table extends the one before it
            // by one zero byte. Table k - 1 must be complete first.
            tables[k][i] = static_cast<std::uint16_t>(tables[0][before & 0xFF] ^ (before >> 8));
        }
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();
static_assert(kCrcTables[0][1] == 0x1189 && kCrcTables[0][2] == 0x2312 && kCrcTables[0][3] == 0x329B);

std::uint16_t CrcByte(std::uint16_t crc, unsigned char byte)
{
    return static_cast<std::uint16_t>(kCrcTables[0][(crc ^ byte) & 0xFF] ^ (crc >> 8));
}

std::uint16_t LoadLe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void StoreLe16(unsigned char* bytes, std::uint16_t value)
{
    // The low byte goes first whatever the byte order of the machine, so the stored form does not
    // depend on it.
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

void WriteHeader(CArchive& archive, const RecordHeader& header)
{
    unsigned char bytes[RecordHeader::kSize];
    header.Encode(bytes);
    archive.Write(bytes, RecordHeader::kSize);
}

// Reads `length` payload bytes into `target` and checks them against the stored CRC.
bool ReadCheckedPayload(CArchive& archive, unsigned char* target, const RecordHeader& header)
{
    // The CRC is computed only after a full read, so a short read never checks bytes that did not
    // arrive. The target must have room for header.length bytes.
    return archive.Read(target, header.length) == header.length && Crc16(target, header.length) == header.crc;
}

} // namespace

void RecordHeader::Encode(unsigned char (&bytes)[kSize]) const
{
    StoreLe16(bytes, tag);
    StoreLe16(bytes + 2, length);
    StoreLe16(bytes + 4, crc);
}

RecordHeader RecordHeader::Decode(const unsigned char (&bytes)[kSize])
{
    return RecordHeader{LoadLe16(bytes), LoadLe16(bytes + 2), LoadLe16(bytes + 4)};
}

// Returns 0 for an empty block. The length is 16 bits wide, like the length field of the header.
std::uint16_t Crc16(const void* data, std::uint16_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const unsigned char* const end = bytes + length;
    std::uint16_t crc = 0;
    // Whole steps of eight only; 20 bytes take two steps and leave four for the byte loop below.
    for (; end - bytes >= static_cast<std::ptrdiff_t>(kCrcSlices); bytes += kCrcSlices) {
        // The CRC enters through the first two bytes; each byte then travels through the zero
        // bytes that follow it in the step.
        const unsigned first = (crc ^ bytes[0]) & 0xFF;
        const unsigned second = ((crc >> 8) ^ bytes[1]) & 0xFF;
        // The first byte has seven bytes after it in the step and so uses table 7; the last has
        // none and uses table 0.
        crc = static_cast<std::uint16_t>(kCrcTables[7][first] ^ kCrcTables[6][second] ^ kCrcTables[5][bytes[2]] ^
                                         kCrcTables[4][bytes[3]] ^ kCrcTables[3][bytes[4]] ^
                                         kCrcTables[2][bytes[5]] ^ kCrcTables[1][bytes[6]] ^
                                         kCrcTables[0][bytes[7]]);
    }
    for (; bytes != end; ++bytes) {
        crc = CrcByte(crc, *bytes);
    }
    return crc;
}

// Returns the stored length, which may be more than size, or 0 on failure. An empty record also
// gives 0. A record with another tag is refused after its header has already been consumed.
std::uint16_t ReadRecord(CRecordArchive* ar, void* buffer, std::uint16_t size)
{
    if (buffer == nullptr || ar == nullptr || ar->archive == nullptr) {
        return 0;
    }
    try {
        unsigned char headerBytes[RecordHeader::kSize];
        ar->archive->ReadExactly(headerBytes, RecordHeader::kSize);
        const RecordHeader header = RecordHeader::Decode(headerBytes);
        if (header.tag != RECORD_DATA) {
            return 0;
        }
        // The payload goes straight into the caller's buffer, so a failed check can leave it
        // partly overwritten. Bytes beyond a shorter record keep their old values.
        if (size >= header.length) {
            return ReadCheckedPayload(*ar->archive, static_cast<unsigned char*>(buffer), header) ? header.length : 0;
        }
        // The CRC covers the whole payload, so a record longer than the buffer is read completely
        // before it is cut. This also leaves the archive at the end of the record, and the buffer
        // is untouched if the check fails.
        const std::unique_ptr<unsigned char[]> whole(new (std::nothrow) unsigned char[header.length]);
        if (!whole || !ReadCheckedPayload(*ar->archive, whole.get(), header)) {
            return 0;
        }
        // With size 120 and a stored length of 128, 120 bytes are copied and 128 is returned.
        std::memcpy(buffer, whole.get(), size);
        return header.length;
    } catch (const CArchiveException&) {
        return 0;
    }
}

BOOL WriteTypeHeader(CRecordArchive* ar, std::uint16_t type)
{
    if (ar == nullptr || ar->archive == nullptr) {
        return FALSE;
    }
    try {
        // The mark stands in both the length and the CRC field; no payload follows.
        WriteHeader(*ar->archive, RecordHeader{type, RECORD_TYPE_MARK, RECORD_TYPE_MARK});
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

std::uint16_t WriteRecord(CRecordArchive* ar, const void* data, std::uint16_t length)
{
    if (data == nullptr || ar == nullptr || ar->archive == nullptr) {
        return 0;
    }
    try {
        // The CRC stands ahead of the payload, so it is computed before anything is written. A
        // failure in the second write leaves the header in the archive.
        WriteHeader(*ar->archive, RecordHeader{RECORD_DATA, length, Crc16(data, length)});
        ar->archive->Write(data, length);
        return length;
    } catch (const CException&) {
        return 0;
    }
}
