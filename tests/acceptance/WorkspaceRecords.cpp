/*
 * Loads a whole workspace file into memory, indexes its records in one walk and lets their
 * payloads be read and changed in that copy. The constructor fills the bytes and the list of
 * places; readers copy payloads out, and changes to an existing record end in Replace, which
 * renews the check sum. The places are offsets into the bytes, so a replaced payload must keep its
 * length. Nothing reaches the disk until Save.
 */
#include "acceptance/WorkspaceRecords.h"

#include "acceptance/LittleEndianBytes.h"
#include "document/RecordArchive.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr std::size_t kFileHeader = 40;
// Three little-endian fields of two bytes: tag, payload length and check sum.
constexpr std::size_t kFieldHeader = 6;
constexpr std::uint32_t kDataTag = 12;
constexpr std::uint32_t kTypeMark = 0xFFFF;

// Recognised by the mark standing where a record has its length and check sum. Six bytes must be
// readable from `at`, which the constructor's loop condition ensures.
bool IsTypeHeader(const std::vector<char>& file, std::size_t at)
{
    return LittleEndianAt(file, at + 2, 2) == kTypeMark && LittleEndianAt(file, at + 4, 2) == kTypeMark;
}

std::vector<char> PayloadOfFloats(const std::vector<float>& values)
{
    std::vector<char> payload(values.size() * sizeof(float));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Going through an integer fixes the byte order whatever the host's is: 1.0f has the bits
        // 0x3F800000 and is stored as 00 00 80 3F.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof(float));
        PutLittleEndian(payload, i * sizeof(float), bits, sizeof(float));
    }
    return payload;
}

} // namespace

WorkspaceRecords::WorkspaceRecords(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::size_t at = kFileHeader;
    // Fewer than six bytes left over end the walk quietly. A file that cannot be opened reads as
    // empty and gives a count of 0.
    while (at + kFieldHeader <= file_.size()) {
        // Tested ahead of the tag, since a type header carries no payload and is stepped over
        // whole.
        if (IsTypeHeader(file_, at)) {
            at += kFieldHeader;
            continue;
        }
        if (LittleEndianAt(file_, at, 2) != kDataTag) {
            throw std::runtime_error("no record at " + std::to_string(at) + " of " + path);
        }
        const std::size_t length = LittleEndianAt(file_, at + 2, 2);
        records_.push_back({at, length});
        // A record at 46 with a length of 10 has its payload at 52 to 61, and the next header is
        // looked for at 62.
        at += kFieldHeader + length;
    }
}

std::vector<char> WorkspaceRecords::Payload(std::size_t index) const
{
    // An index past the last record throws std::out_of_range.
    const Place& place = records_.at(index);
    const auto begin = file_.begin() + static_cast<std::ptrdiff_t>(place.header + kFieldHeader);
    return {begin, begin + static_cast<std::ptrdiff_t>(place.length)};
}

std::vector<float> WorkspaceRecords::Floats(std::size_t index) const
{
    const std::vector<char> payload = Payload(index);
    // The division drops an incomplete float at the end: 10 bytes give 2 values.
    std::vector<float> values(payload.size() / sizeof(float));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint32_t bits = LittleEndianAt(payload, i * sizeof(float), sizeof(float));
        std::memcpy(&values[i], &bits, sizeof(float));
    }
    return values;
}

void WorkspaceRecords::Replace(std::size_t index, const std::vector<char>& payload)
{
    const Place& place = records_.at(index);
    // Another length would shift all later bytes and leave the stored places pointing at the wrong
    // ones.
    if (payload.size() != place.length) {
        throw std::invalid_argument("a record keeps its length");
    }
    std::copy(payload.begin(), payload.end(), file_.begin() + static_cast<std::ptrdiff_t>(place.header + kFieldHeader));
    // The check sum covers the payload alone, not the tag or the length.
    PutLittleEndian(file_, place.header + 4, Crc16(payload.data(), static_cast<std::uint16_t>(payload.size())), 2);
}

void WorkspaceRecords::ReplaceFloats(std::size_t index, const std::vector<float>& values)
{
    Replace(index, PayloadOfFloats(values));
}

void WorkspaceRecords::AppendFloats(const std::vector<float>& values)
{
    const std::vector<char> payload = PayloadOfFloats(values);
    // Taken before the file grows, so it is the offset of the new header. The length field has two
    // bytes, which limits a record to 16383 floats.
    const std::size_t header = file_.size();
    file_.resize(header + kFieldHeader);
    PutLittleEndian(file_, header, kDataTag, 2);
    PutLittleEndian(file_, header + 2, static_cast<std::uint32_t>(payload.size()), 2);
    PutLittleEndian(file_, header + 4, Crc16(payload.data(), static_cast<std::uint16_t>(payload.size())), 2);
    file_.insert(file_.end(), payload.begin(), payload.end());
    records_.push_back({header, payload.size()});
}

void WorkspaceRecords::PutField(std::size_t index, std::size_t at, std::uint32_t value, std::size_t width)
{
    // Works on a copy and hands it to Replace, so the check sum follows the change. `at` counts
    // from the start of the payload, not from the header.
    std::vector<char> payload = Payload(index);
    PutLittleEndian(payload, at, value, width);
    Replace(index, payload);
}

void WorkspaceRecords::PutFloatField(std::size_t index, std::size_t at, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutField(index, at, bits, sizeof bits);
}

bool WorkspaceRecords::Save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file_.data(), static_cast<std::streamsize>(file_.size()));
    return out.good();
}
