#pragma once

#include "document/RecordArchive.h"

#include <cstdint>

// Reading and writing a fixed-size record that encodes itself (kSize, Encode, Decode) as one data
// record. A read decodes over the record's current bytes, so a shorter stored record changes only
// its leading fields and a longer one is cut; a failed read leaves the record as it was.
template <typename Record>
std::uint16_t ReadFixedRecord(CRecordArchive* ar, Record& record)
{
    unsigned char bytes[Record::kSize];
    record.Encode(bytes);
    const std::uint16_t length = ReadRecord(ar, bytes, Record::kSize);
    if (length != 0) {
        record.Decode(bytes);
    }
    return length;
}

template <typename Record>
std::uint16_t WriteFixedRecord(CRecordArchive* ar, const Record& record)
{
    unsigned char bytes[Record::kSize];
    record.Encode(bytes);
    return WriteRecord(ar, bytes, Record::kSize);
}
