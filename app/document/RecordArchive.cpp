#include "document/RecordArchive.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

// CRC-16 with the reflected polynomial 0x8408, initial value 0 and no final xor.
std::array<std::uint16_t, 256> crcTable;

std::uint16_t LoadLe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void StoreLe16(unsigned char* bytes, std::uint16_t value)
{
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

// Filled once, so record owners constructed on different threads never write it at the same time.
void InitCrcTable()
{
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (unsigned i = 0; i < crcTable.size(); ++i) {
            const unsigned d = ((i << 4) ^ i) & 0xFF;
            crcTable[i] = static_cast<std::uint16_t>((d << 8) ^ (d << 3) ^ (d >> 4));
        }
    });
}

std::uint16_t Crc16(const void* data, std::uint16_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint16_t crc = 0;
    for (std::uint16_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>(crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8));
    }
    return crc;
}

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
        if (size >= header.length) {
            return ReadCheckedPayload(*ar->archive, static_cast<unsigned char*>(buffer), header) ? header.length : 0;
        }
        const std::unique_ptr<unsigned char[]> whole(new (std::nothrow) unsigned char[header.length]);
        if (!whole || !ReadCheckedPayload(*ar->archive, whole.get(), header)) {
            return 0;
        }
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
        WriteHeader(*ar->archive, RecordHeader{RECORD_DATA, length, Crc16(data, length)});
        ar->archive->Write(data, length);
        return length;
    } catch (const CException&) {
        return 0;
    }
}
