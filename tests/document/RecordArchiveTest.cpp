/*
 * Checks the record format, in which a six-byte header of tag, length and CRC precedes the
 * payload, together with the CRC itself. Writing is compared byte for byte with an expected image;
 * reading is driven from hand-built images, including damaged and truncated ones. Besides the
 * results, the tests pin down how many bytes each read consumes, since the next record can only be
 * found if the position is right. Failed writes are reported by return value, whereas file errors
 * while reading leave as exceptions.
 */
#include "document/RecordArchive.h"
#include "mfc/CMemFile.h"
#include "support/RecordImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class RecordArchiveTest : public ::testing::Test {};

// The CRC bit by bit, straight from its definition.
std::uint16_t BitwiseCrc16(const unsigned char* bytes, std::size_t length)
{
    // The register starts at 0 and is returned without a final inversion.
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Bits are taken lowest first, so the register shifts right and the polynomial 0x1021
            // appears reversed as 0x8408. For the single byte 1 the register goes 0x8408, 0x4204,
            // 0x2102, 0x1081, 0x8C48, 0x4624, 0x2312, 0x1189.
            crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0x8408 : crc >> 1);
        }
    }
    return crc;
}

} // namespace

using namespace RecordImage;

TEST_F(RecordArchiveTest, CrcMatchesKnownVectorsAndTable)
{
    EXPECT_EQ(Crc16("123456789", 9), 0x2189);
    EXPECT_EQ(Crc16("abc", 3), 0x58E9);
    EXPECT_EQ(Crc16("", 0), 0);
    EXPECT_EQ(Crc16("a", 1), 0x728F);
    // From a zero start, the CRC of one byte is that byte's entry in a lookup table. The CRC is
    // also linear: 0x1189 xor 0x2312 is 0x329B, the value for 3.
    const unsigned char single[] = {1, 2, 3};
    EXPECT_EQ(Crc16(single, 1), 0x1189);
    EXPECT_EQ(Crc16(single + 1, 1), 0x2312);
    EXPECT_EQ(Crc16(single + 2, 1), 0x329B);
}

// Every length up to a few steps of the multi-byte loop, every start alignment, and a whole
// record's worth, each against the definition.
TEST_F(RecordArchiveTest, CrcOfRandomBuffersMatchesTheBitwiseDefinition)
{
    // A fixed seed gives the same bytes on every run, so a failing start and length can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // 65535 is the longest length a 16-bit count can express; the extra 8 bytes leave room for the
    // shifted starts.
    std::vector<unsigned char> buffer(65535 + 8);
    for (auto& b : buffer) {
        b = static_cast<unsigned char>(byte(random));
    }
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; length <= 40; ++length) {
            ASSERT_EQ(Crc16(buffer.data() + start, static_cast<std::uint16_t>(length)),
                      BitwiseCrc16(buffer.data() + start, length))
                << "start " << start << ", length " << length;
        }
    }
    EXPECT_EQ(Crc16(buffer.data() + 3, 65535), BitwiseCrc16(buffer.data() + 3, 65535));
    EXPECT_EQ(Crc16(buffer.data(), 12964), BitwiseCrc16(buffer.data(), 12964));
}

TEST_F(RecordArchiveTest, WrittenRecordsHaveTheExactBytesAndReadBack)
{
    CMemFile out;
    {
        CArchive archive(&out, CArchive::store);
        CRecordArchive ar{1, &archive};
        EXPECT_TRUE(WriteTypeHeader(&ar, RECORD_DOCUMENT));
        EXPECT_EQ(WriteRecord(&ar, "abc", 3), 3);
        // A null source returns 0 and adds no bytes, while the empty record below also returns 0
        // yet writes a header. The return value alone does not tell these apart.
        EXPECT_EQ(WriteRecord(&ar, nullptr, 3), 0);
        EXPECT_EQ(WriteRecord(&ar, "", 0), 0);
        // Closing flushes the archive's buffer; before that the memory file may lack the last
        // bytes.
        archive.Close();
    }
    const auto expected = Join({Header(11, 0xFFFF, 0xFFFF), Header(12, 3, 0x58E9), {'a', 'b', 'c'}, Header(12, 0, 0)});
    EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(RecordArchiveTest, WritersReportFileErrorsAsFailure)
{
    struct FullDisk : CMemFile {
        void Write(const void*, UINT) override { throw CFileException(CFileException::diskFull); }
    } file;
    // The 16-byte buffer cannot hold 40 bytes of payload, so the write must reach the file inside
    // WriteRecord, where the exception turns into 0.
    CArchive archive(&file, CArchive::store, 16);
    CRecordArchive ar{1, &archive};
    const std::string payload(40, 'p');
    EXPECT_EQ(WriteRecord(&ar, payload.data(), 40), 0);

    CArchive nearlyFull(&file, CArchive::store, 16);
    CRecordArchive second{1, &nearlyFull};
    // Twelve bytes leave room for four, so the six-byte header forces the flush this time.
    nearlyFull.Write(payload.data(), 12);
    EXPECT_FALSE(WriteTypeHeader(&second, 3));
}

struct ReadCase {
    const char* name;
    std::vector<char> bytes;
    std::uint16_t size;
    std::uint16_t result;
    std::string bufferAfter;        // the first bytes of the 8-byte buffer after the read
    std::size_t consumedAfterRead;  // bytes the archive has consumed after the call
};

TEST_F(RecordArchiveTest, ReadRecordCases)
{
    const auto abc = DataRecord("abc");
    auto flippedPayload = abc;
    flippedPayload[7] ^= 0x04;
    auto flippedTag = abc;
    flippedTag[0] ^= 0x01;
    const auto nine = DataRecord("123456789");

    // A refused header consumes just its 6 bytes, and a bad payload is consumed whole. A record
    // longer than the buffer returns its full length, 9 for a buffer of 8, so a caller must
    // compare the result with its buffer size before using that many bytes.
    const std::vector<ReadCase> cases = {
        {"plain record", abc, 8, 3, "abc#####", 9},
        {"zero-length record", DataRecord(""), 8, 0, "########", 6},
        {"type header where data is expected", Join({Header(11, 0xFFFF, 0xFFFF), abc}), 8, 0, "########", 6},
        {"view type header", Join({Header(3, 0xFFFF, 0xFFFF), abc}), 8, 0, "########", 6},
        {"record one byte longer than the buffer", Join({nine, abc}), 8, 9, "12345678", 15},
        {"flipped payload bit", flippedPayload, 8, 0, "", 9},
        {"flipped tag bit", flippedTag, 8, 0, "########", 6},
        {"end of the archive", {}, 8, 0, "########", 0},
        {"end inside the header", {12, 0, 3}, 8, 0, "########", 3},
        {"length past the end of the file", Join({Header(12, 200, 0), {'a', 'b'}}), 8, 0, "", 8},
        {"long length past the end of the file", Join({Header(12, 60000, 0), {'a', 'b'}}), 8, 0, "########", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(c.bytes);
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(ReadRecord(&reader.ar, buffer, c.size), c.result);
        // The expected text's own length decides how many buffer bytes are compared.
        EXPECT_EQ(std::string(buffer, c.bufferAfter.size()), c.bufferAfter);
        char rest[64];
        // Draining the archive shows where the read stopped: whatever is not left over was
        // consumed. The 64 bytes exceed the longest image, 24 bytes.
        const std::size_t left = reader.archive.Read(rest, sizeof rest);
        EXPECT_EQ(c.bytes.size() - left, c.consumedAfterRead);
    }
}

TEST_F(RecordArchiveTest, LongerRecordIsConsumedWholeSoTheNextOneReads)
{
    Reader reader(Join({DataRecord("123456789"), DataRecord("abc")}));
    char first[8] = {};
    ASSERT_EQ(ReadRecord(&reader.ar, first, 8), 9);
    EXPECT_EQ(std::string(first, 8), "12345678");
    char second[8] = {};
    ASSERT_EQ(ReadRecord(&reader.ar, second, 8), 3);
    EXPECT_EQ(std::string(second, 3), "abc");
}

TEST_F(RecordArchiveTest, NullBufferFailsWithoutReading)
{
    Reader reader(DataRecord("abc"));
    EXPECT_EQ(ReadRecord(&reader.ar, nullptr, 8), 0);
    char buffer[8];
    // The record is still there in full, so the refused call did not move the position.
    EXPECT_EQ(ReadRecord(&reader.ar, buffer, 8), 3);
}

TEST_F(RecordArchiveTest, FileErrorsBeneathTheArchiveReachTheCaller)
{
    struct BrokenDisk : CMemFile {
        UINT Read(void*, UINT) override { throw CFileException(CFileException::hardIO, 5); }
    } file;
    CArchive archive(&file, CArchive::load);
    CRecordArchive ar{1, &archive};
    char buffer[8];
    // Unlike the writers, ReadRecord lets the exception through, so a broken disk is not mistaken
    // for a damaged or missing record.
    EXPECT_THROW(ReadRecord(&ar, buffer, 8), CFileException);
}

TEST_F(RecordArchiveTest, EveryTruncationOfARecordStreamFailsCleanly)
{
    const auto stream = Join({DataRecord("first record"), DataRecord(std::string(300, 'z'))});
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        Reader reader(std::vector<char>(stream.begin(), stream.begin() + static_cast<long>(cut)));
        std::vector<char> buffer(400);
        const std::uint16_t first = ReadRecord(&reader.ar, buffer.data(), 400);
        const std::uint16_t second = ReadRecord(&reader.ar, buffer.data(), 400);
        // The first record takes 6 + 12 = 18 bytes, so it reads from that cut on. The loop stops
        // one byte short of the full stream, so the second record is never complete.
        EXPECT_EQ(first, cut >= 18 ? 12 : 0) << cut;
        EXPECT_EQ(second, 0) << cut;
    }
}
