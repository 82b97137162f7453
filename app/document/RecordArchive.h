#pragma once

#include "mfc/CArchive.h"
#include "win32/WinTypes.h"

#include <cstdint>

// Every persisted block travels as one record: a 6-byte header {tag, length, CRC-16} and the
// payload. An object in a workspace file opens with a type header {type, 0xFFFF, 0xFFFF}.
constexpr std::uint16_t RECORD_FRAME = 10;
constexpr std::uint16_t RECORD_DOCUMENT = 11;
constexpr std::uint16_t RECORD_DATA = 12;
constexpr std::uint16_t RECORD_TYPE_MARK = 0xFFFF;

struct RecordHeader {
    static constexpr UINT kSize = 6;

    std::uint16_t tag = 0;
    std::uint16_t length = 0;
    std::uint16_t crc = 0;

    void Encode(unsigned char (&bytes)[kSize]) const;
    static RecordHeader Decode(const unsigned char (&bytes)[kSize]);
};

// The kind of workspace file, 1 to 16 (0: not recognised); it decides which records each owner
// reads and writes.
using WorkspaceKind = std::uint32_t;
constexpr WorkspaceKind kConfigurationKind = 5; // the settings of the document and its views only

// The kind of workspace file being read or written, and the archive its bytes flow through.
struct CRecordArchive {
    WorkspaceKind kind = 0;
    CArchive* archive = nullptr;
};

std::uint16_t Crc16(const void* data, std::uint16_t length);

std::uint16_t ReadRecord(CRecordArchive* ar, void* buffer, std::uint16_t size);
BOOL WriteTypeHeader(CRecordArchive* ar, std::uint16_t type);
std::uint16_t WriteRecord(CRecordArchive* ar, const void* data, std::uint16_t length);
