/*
 * Checks the conversion between time and sample counts, the byte layout of the settings record and
 * the storage of the points. Most record tests write through a Writer, take the resulting bytes,
 * sometimes shorten or damage them, and read them back through a Reader. Reading has two levels of
 * tolerance that the tests keep apart: values out of range in an intact record are brought into
 * range, while a record whose bytes were altered is refused as a whole.
 */
#include "views/timestats/TimeStatSamples.h"
#include "views/timestats/TimeStatSettings.h"

#include "support/RecordImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace RecordImage;

namespace {

// One row of the conversion table: a value in its unit, the sampling rate with its own unit, and
// the number of samples expected.
struct Conversion {
    float value;
    WORD unit;
    WORD rate;
    WORD rateUnit;
    double samples;
};

// Reads a little-endian value byte by byte, which works at any offset and does not depend on the
// byte order of the machine.
std::uint16_t U16At(const unsigned char* bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t U32At(const unsigned char* bytes, std::size_t offset)
{
    // The high half is widened to 32 unsigned bits before the shift; as a plain int, a set top bit
    // would overflow.
    return U16At(bytes, offset) | static_cast<std::uint32_t>(U16At(bytes, offset + 2)) << 16;
}

// The record lengths of a byte image of data records.
std::vector<std::uint16_t> RecordLengths(const std::vector<char>& bytes)
{
    std::vector<std::uint16_t> lengths;
    // Walks from header to header. The stored length leaves the header out, so both are added to
    // reach the next one, and the walk ends when no whole header is left.
    for (std::size_t at = 0; at + RecordHeader::kSize <= bytes.size();) {
        // The bytes go through unsigned char because char may be signed, and a value of 0x80 or
        // more would otherwise spread its sign into the high byte.
        const auto length = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + 2]) |
                                                       static_cast<unsigned char>(bytes[at + 3]) << 8);
        lengths.push_back(length);
        at += RecordHeader::kSize + length;
    }
    return lengths;
}

} // namespace

TEST(TimeStatSamples, ConvertBetweenTimeAndSamples)
{
    // Ten minutes at 5 a second is 10 × 60 × 5 = 3000 samples. At rate unit 1 the rate counts per
    // minute, so 90 seconds at 90 gives 135. Times are rounded to whole samples, 2.5 going up to
    // 3, while values already in points pass through unrounded.
    const Conversion cases[] = {
        {10.0f, kTimeUnitMinutes, 5, 0, 3000.0}, {2.5f, kTimeUnitSeconds, 1, 0, 3.0},
        {2.4f, kTimeUnitSeconds, 1, 0, 2.0},     {1.0f, kTimeUnitHours, 1, 1, 60.0},
        {90.0f, kTimeUnitSeconds, 90, 1, 135.0}, {7.3f, kTimeUnitPoints, 5, 0, 7.3f},
    };
    for (const Conversion& c : cases) {
        EXPECT_DOUBLE_EQ(ToSamples(c.value, c.unit, c.rate, c.rateUnit), c.samples) << c.value << " unit " << c.unit;
    }
    // The way back divides by the rate and then by the unit: 3000 / 5 is 600 seconds, or 10
    // minutes.
    EXPECT_DOUBLE_EQ(FromSamples(3000.0f, kTimeUnitMinutes, 5, 0), 10.0);
    EXPECT_DOUBLE_EQ(FromSamples(13.0f, kTimeUnitSeconds, 10, 0), 1.3);
    EXPECT_DOUBLE_EQ(FromSamples(30000.0f, kTimeUnitMinutes, 5, 0), 100.0);
    EXPECT_DOUBLE_EQ(FromSamples(7.5f, kTimeUnitPoints, 5, 0), 7.5);
    EXPECT_EQ(MaxAllowedLine(kTimeUnitMinutes, 100), "\nMax allowed is 100 minutes.");
    EXPECT_EQ(MaxAllowedLine(-1, 100), "???");
}

TEST(TimeStatSettings, FreshRecordHasItsLayoutAndDefaults)
{
    unsigned char bytes[CTimeStatSettings::kSize];
    // The buffer is filled with a pattern first, so a byte that Encode leaves out shows up as 0xAA
    // instead of passing for a zero.
    std::memset(bytes, 0xAA, sizeof bytes);
    CTimeStatSettings().Encode(bytes);
    EXPECT_EQ(U32At(bytes, 0), 0u);
    EXPECT_EQ(U32At(bytes, 4), 1u);
    EXPECT_EQ(U32At(bytes, 8), 1u);
    EXPECT_EQ(U16At(bytes, 28), 10);
    EXPECT_EQ(U16At(bytes, 32), 1000);
    EXPECT_EQ(U16At(bytes, 34), 3);
    EXPECT_EQ(U16At(bytes, 40), 2);
    EXPECT_EQ(U16At(bytes, 44), 50);
    EXPECT_EQ(U16At(bytes, 46), 22);
    // Colours are stored as COLORREF with red in the lowest byte, so the first curve is red and
    // the second blue.
    EXPECT_EQ(U32At(bytes, 48), 0x0000FFu);
    EXPECT_EQ(U32At(bytes, 52), 0xFF0000u);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 56), "Angular Width");
    // The second name starts 256 bytes after the first, whatever the length of the text.
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 312), "Angular Width");
    EXPECT_EQ(U32At(bytes, 576), 0x41200000u); // 10.0f
    EXPECT_EQ(U32At(bytes, 584), 0x3F800000u); // 1.0f
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 588), "Arial");
    EXPECT_EQ(U32At(bytes, 668), 10u);
    EXPECT_EQ(U16At(bytes, 676), 2);
    EXPECT_EQ(U16At(bytes, 678), 0);
    EXPECT_EQ(U32At(bytes, 680), 1u);
    EXPECT_EQ(U32At(bytes, 684), 0u);
}

TEST(TimeStatSettings, RoundTripsThroughARecordAndAShortRecordKeepsTheTail)
{
    CTimeStatSettings written;
    written.capacity = 1000;
    written.count = 3;
    written.SetName(0, "5.0% Angular Width at 0.0° (deg)");
    written.SetFontFace("Courier");
    written.userAngle = -123;
    Writer writer;
    ASSERT_TRUE(written.Write(&writer.ar));
    const std::vector<char> image = writer.Bytes();
    ASSERT_EQ(image.size(), RecordHeader::kSize + CTimeStatSettings::kSize);
    // The text before the sign takes 25 bytes, which puts it at index 25 of the name that starts
    // at offset 56.
    EXPECT_EQ(static_cast<unsigned char>(image[RecordHeader::kSize + 56 + 25]), 0xB0); // the degree sign, one byte

    Reader reader(image);
    CTimeStatSettings read;
    ASSERT_TRUE(read.Read(&reader.ar));
    unsigned char a[CTimeStatSettings::kSize];
    unsigned char b[CTimeStatSettings::kSize];
    written.Encode(a);
    read.Encode(b);
    // Comparing the encoded images covers the whole record at once, including fields that this
    // test does not name.
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    EXPECT_EQ(read.Name(0), "5.0% Angular Width at 0.0° (deg)");

    // An older, 600-byte record: the font size and style, the axis choice and the amplitude
    // fields stay (the first 12 bytes of the face lie inside it).
    const std::string older(image.begin() + RecordHeader::kSize, image.begin() + RecordHeader::kSize + 600);
    // The copied bytes start behind the old header, since the shortened payload needs a header
    // with its own length.
    Reader shortReader(DataRecord(older));
    CTimeStatSettings kept;
    // These are set before the read, so that a value still present afterwards was kept and not
    // loaded.
    kept.fontSize = 14;
    kept.bold = 1;
    kept.axisChoice = 1;
    kept.amplitudeReference = 2;
    kept.setCount = 1;
    ASSERT_TRUE(kept.Read(&shortReader.ar));
    EXPECT_EQ(kept.FontFace(), "Courier");
    EXPECT_EQ(kept.fontSize, 14u);
    EXPECT_EQ(kept.bold, 1u);
    EXPECT_EQ(kept.axisChoice, 1);
    EXPECT_EQ(kept.amplitudeReference, 2u);
    EXPECT_EQ(kept.capacity, 1000);
    EXPECT_EQ(kept.setCount, 1); // set count 2 belongs only with both axes
}

TEST(TimeStatSettings, DamagedValuesAreBroughtIntoRange)
{
    CTimeStatSettings damaged;
    damaged.capacity = 40000;
    damaged.count = 50000;
    damaged.setCount = 4;
    damaged.axisChoice = 7;
    damaged.updateRate = 0;
    damaged.xUnit = 9;
    damaged.rateUnit = 5;
    damaged.durationUnit = 8;
    damaged.amplitudeReference = 3;
    damaged.paramType = 40;
    // The name fills its field to the last byte with no terminator; the read must end it itself,
    // which costs one character.
    std::memset(damaged.names[0], 'x', CTimeStatSettings::kNameSize);
    Writer writer;
    ASSERT_TRUE(damaged.Write(&writer.ar));
    Reader reader(writer.Bytes());
    CTimeStatSettings read;
    ASSERT_TRUE(read.Read(&reader.ar));
    // Two kinds of repair are expected. Counts and units move to the nearest limit, such as 50000
    // to 30000 and unit 9 to 3. Choices without a meaningful neighbour go to a fixed value, such
    // as axis choice 7 to 0 and parameter type 40 to 22.
    EXPECT_EQ(read.capacity, 30000);
    EXPECT_EQ(read.count, 30000);
    EXPECT_EQ(read.setCount, 1);
    EXPECT_EQ(read.axisChoice, 0);
    // A rate of 0 becomes 1, because converting samples to time divides by the rate.
    EXPECT_EQ(read.updateRate, 1);
    EXPECT_EQ(read.xUnit, 3);
    EXPECT_EQ(read.rateUnit, 2);
    EXPECT_EQ(read.durationUnit, 3);
    EXPECT_EQ(read.amplitudeReference, 1u);
    EXPECT_EQ(read.paramType, 22);
    EXPECT_EQ(read.Name(0).size(), CTimeStatSettings::kNameSize - 1);

    // A capacity of 0 keeps the one the view had; the count follows it.
    CTimeStatSettings empty;
    empty.capacity = 0;
    empty.count = 20;
    Writer emptyWriter;
    ASSERT_TRUE(empty.Write(&emptyWriter.ar));
    Reader emptyReader(emptyWriter.Bytes());
    CTimeStatSettings view;
    view.capacity = 8;
    ASSERT_TRUE(view.Read(&emptyReader.ar));
    EXPECT_EQ(view.capacity, 8);
    // The stored 20 is limited by the capacity of 8 that was kept, so the capacity has to be
    // settled before the count.
    EXPECT_EQ(view.count, 8);
}

TEST(TimeStatSettings, ADamagedRecordLeavesTheSettingsUnchanged)
{
    Writer writer;
    ASSERT_TRUE(CTimeStatSettings().Write(&writer.ar));
    std::vector<char> image = writer.Bytes();
    // One flipped bit inside the payload leaves the length intact, yet it is enough for the read
    // to fail.
    image[RecordHeader::kSize + 30] ^= 1;
    Reader reader(image);
    CTimeStatSettings settings;
    // This differs from the level in the written record, so a read that copied fields before
    // finding the damage would be noticed.
    settings.clipLevel = 135;
    EXPECT_FALSE(settings.Read(&reader.ar));
    EXPECT_EQ(settings.clipLevel, 135);
}

TEST(TimeStatPointRecords, ChunksOf1024AndBack)
{
    const struct {
        std::size_t count;
        std::vector<std::uint16_t> lengths;
    } cases[] = {{1024, {4096}}, {1025, {4096, 4}}, {2500, {4096, 4096, 1808}}, {3, {12}}};
    for (const auto& c : cases) {
        std::vector<double> values(c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            // Multiples of one half in this range are exact in 4-byte floats, so the values can be
            // compared for equality after the round trip.
            values[i] = 0.5 * static_cast<double>(i);
        }
        Writer writer;
        ASSERT_TRUE(WritePointRecords(&writer.ar, values.data(), values.size()));
        const std::vector<char> image = writer.Bytes();
        EXPECT_EQ(RecordLengths(image), c.lengths) << c.count;
        Reader reader(image);
        // The value -1.0 does not occur in the data, so a point that the read skipped cannot look
        // right by chance.
        std::vector<double> read(c.count, -1.0);
        ASSERT_TRUE(ReadPointRecords(&reader.ar, read.data(), read.size()));
        EXPECT_EQ(read, values);
    }
}

TEST(TimeStatPointRecords, AShortOrMissingRecordFailsTheRead)
{
    Payload two;
    // The two values make 8 bytes where three points need 12.
    two.Add<std::uint32_t>(0x3F800000u).Add<std::uint32_t>(0x40000000u);
    Reader shortReader(DataRecord(two.Bytes()));
    std::vector<double> values(3, 0.0);
    EXPECT_FALSE(ReadPointRecords(&shortReader.ar, values.data(), values.size()));
    Reader emptyReader(std::vector<char>{});
    EXPECT_FALSE(ReadPointRecords(&emptyReader.ar, values.data(), values.size()));
}
