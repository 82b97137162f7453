/*
 * Checks the binary form of the beam statistics settings and tables: fields at fixed offsets,
 * whole records written to memory and read back, and reads of damaged data. The round trips hand a
 * writer's bytes to a reader that fills a second object, so a value can arrive only through the
 * stored form. The last test holds tables of which workspace kinds and file versions carry
 * statistics or limits.
 */
#include "support/RecordImage.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/beamstats/BeamStatTables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies byte by byte because the offset need not be aligned for the type. The bytes are taken in
// the machine's own order.
template <typename T>
T At(const unsigned char* bytes, std::size_t offset)
{
    T value{};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        reinterpret_cast<unsigned char*>(&value)[i] = bytes[offset + i];
    }
    return value;
}

TEST(BeamDataSettings, DefaultRecordIsByteExact)
{
    CBeamDataSettings settings;
    unsigned char bytes[CBeamDataSettings::kSize];
    // The filler exposes bytes that Encode leaves alone: a skipped two-byte field would read
    // 0xABAB, 43947, instead of passing as 0.
    std::memset(bytes, 0xAB, sizeof bytes);
    settings.Encode(bytes);
    const struct {
        std::size_t offset;
        std::uint32_t value;
        int width;
    } fields[] = {
        {0, 800, 2},  {2, 0, 2},     {4, 10, 2},   {6, 0, 2},    {8, 0, 4},    {12, 10, 2},  {14, 10, 2},
        {16, 0, 4},   {28, 1, 4},    {52, 1, 4},   {56, 1, 4},   {60, 4, 4},   {364, 125, 4}, {384, 125, 4},
        {388, 8, 4},  {392, 0, 4},   {408, 0, 4},  {448, 0, 4},  {460, 900, 2}, {468, 135, 2}, {470, 500, 2},
        {476, 0, 2},  {480, 800, 2}, {482, 900, 2}, {488, 1, 4}, {492, 1, 4},  {504, 125, 4}, {584, 125, 4},
        {588, 0, 4},
    };
    for (const auto& f : fields) {
        // The width matters where small fields are neighbours: four bytes read at offset 12 would
        // take in the 10 at offset 14 and give 655370.
        const std::uint32_t got = f.width == 2 ? At<std::uint16_t>(bytes, f.offset) : At<std::uint32_t>(bytes, f.offset);
        EXPECT_EQ(got, f.value) << "offset " << f.offset;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 320), "COM1:");
    // The font structure starts at 388, and its face name follows 28 bytes of numbers and flags.
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 388 + 28), "MS Sans Serif");
    EXPECT_EQ(bytes[64], 0);
}

TEST(BeamDataSettings, RoundTripsThroughOneDataRecord)
{
    CBeamDataSettings written;
    written.userAngle1 = -123;
    written.widthRows = 0x41;
    written.logOutput = kLogFile;
    std::strcpy(written.logFilePath, "/tmp/run.plg");
    written.listFont.lfWeight = 700;
    written.columnWidths[20] = 77;
    RecordImage::Writer writer;
    ASSERT_TRUE(written.Write(&writer.ar));
    const std::vector<char> image = writer.Bytes();
    // The record has a fixed size, whatever the length of the strings in it.
    ASSERT_EQ(image.size(), RecordHeader::kSize + CBeamDataSettings::kSize);

    CBeamDataSettings read;
    RecordImage::Reader reader(image);
    ASSERT_TRUE(read.Read(&reader.ar));
    EXPECT_EQ(read.userAngle1, -123);
    EXPECT_EQ(read.widthRows, 0x41u);
    EXPECT_STREQ(read.logFilePath, "/tmp/run.plg");
    EXPECT_EQ(read.listFont.lfWeight, 700);
    EXPECT_EQ(read.columnWidths[20], 77u);
}

TEST(BeamDataSettings, DamagedFieldsAreMadeSafeAndAFailedReadChangesNothing)
{
    CBeamDataSettings stored;
    // A delimiter out of range comes back as 1, not as the default 4. The two strings are stored
    // without a terminator and must come back cut to 15 and 255 characters.
    stored.delimiter = 9;
    std::memset(stored.portName, 'X', sizeof stored.portName);
    std::memset(stored.logFilePath, 'Y', sizeof stored.logFilePath);
    RecordImage::Writer writer;
    stored.Write(&writer.ar);
    std::vector<char> image = writer.Bytes();

    CBeamDataSettings read;
    RecordImage::Reader reader(image);
    ASSERT_TRUE(read.Read(&reader.ar));
    EXPECT_EQ(read.delimiter, 1u);
    EXPECT_EQ(std::strlen(read.portName), 15u);
    EXPECT_EQ(std::strlen(read.logFilePath), 255u);

    // Only the payload is changed and the header stays whole, so the read gets as far as the
    // checksum.
    image[RecordHeader::kSize + 10] ^= 0x5A; // the CRC no longer holds
    CBeamDataSettings unchanged;
    // This value and the default delimiter show whether a failed read left anything behind.
    unchanged.rollingLength = 42;
    RecordImage::Reader damaged(image);
    EXPECT_FALSE(unchanged.Read(&damaged.ar));
    EXPECT_EQ(unchanged.rollingLength, 42);
    EXPECT_EQ(unchanged.delimiter, 4u);
}

TEST(BeamStatTables, TablesTravelAsFiveStatisticsAndFourLimitRecords)
{
    CBeamStatTables tables{};
    tables.ClearStatistics();
    tables.ClearLimits();
    tables.value[0] = 1.5;
    // Index 49 is the last of the 50 slots.
    tables.squares[49] = -2.25;
    tables.minLimit[3] = 0.125;
    tables.maxLimitOn[7] = 1;
    RecordImage::Writer writer;
    ASSERT_TRUE(tables.WriteStatistics(&writer.ar));
    ASSERT_TRUE(tables.WriteLimits(&writer.ar));
    const std::vector<char> image = writer.Bytes();
    // Each record has a 6-byte header. Fifty doubles take 400 bytes and fifty four-byte flags take
    // 200, so the image has 2030 + 812 + 412 = 3254 bytes.
    EXPECT_EQ(image.size(), 5 * (6 + 400) + 2 * (6 + 400) + 2 * (6 + 200));

    CBeamStatTables read{};
    RecordImage::Reader reader(image);
    // The records lie one after another, so they are read in the order they were written.
    ASSERT_TRUE(read.ReadStatistics(&reader.ar));
    ASSERT_TRUE(read.ReadLimits(&reader.ar));
    EXPECT_EQ(read.value[0], 1.5);
    EXPECT_EQ(read.squares[49], -2.25);
    EXPECT_EQ(read.minLimit[3], 0.125);
    EXPECT_EQ(read.maxLimitOn[7], 1u);
    EXPECT_TRUE(read.AnyLimitEnabled());
}

TEST(BeamStatTables, WhichFilesCarryWhichTables)
{
    const struct {
        WorkspaceKind kind;
        bool statistics;
        bool limits;
    } kinds[] = {{8, true, true}, {16, true, true}, {5, false, true}, {3, false, false}, {1, false, false}};
    for (const auto& k : kinds) {
        EXPECT_EQ(CarriesStatistics(k.kind), k.statistics) << k.kind;
        EXPECT_EQ(CarriesLimits(k.kind), k.limits) << k.kind;
    }
    // A plain comparison with 4 would not do: 0x00FF0003 is the larger number and has no limits. A
    // low byte of 4 counts only with higher bits set, as in 0x00010004 or 0x00000104.
    const struct {
        DWORD version;
        bool limits;
    } versions[] = {{0x00000004, false}, {0x00010004, true}, {0x00030004, true}, {0x00000104, true},
                    {0x00000003, false}, {0x00FF0003, false}, {0x00000005, true}};
    for (const auto& v : versions) {
        EXPECT_EQ(VersionHasLimits(v.version), v.limits) << std::hex << v.version;
    }
}

} // namespace
