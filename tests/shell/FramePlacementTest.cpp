/*
 * Checks how the frame's placement record is read and written, and how program versions compare.
 * The tests build record images by hand, read them into a CFramePlacement and look at its fields,
 * and one writes the record back to compare the bytes. Records of the wrong length or with damage
 * must leave the untouched fields as they were.
 */
#include "shell/FramePlacement.h"
#include "shell/ProgramVersion.h"

#include "mfc/SystemMetrics.h"
#include "support/RecordImage.h"

#include <gtest/gtest.h>

using namespace RecordImage;

TEST(FramePlacementTest, DefaultsCoverTheFullScreenClientArea)
{
    const CFramePlacement placement;
    EXPECT_EQ(placement.left, 0);
    EXPECT_EQ(placement.top, 0);
    EXPECT_EQ(placement.right, GetSystemMetrics(SM_CXFULLSCREEN));
    EXPECT_EQ(placement.bottom, GetSystemMetrics(SM_CYFULLSCREEN));
    // The equality checks above would also pass if the metrics were zero, so a real width is asked
    // for.
    EXPECT_GT(placement.right, 0);
    EXPECT_EQ(placement.backupOn, 0u);
    EXPECT_EQ(placement.backupInterval, 10);
}

TEST(FramePlacementTest, RoundTripsByteExact)
{
    Payload p;
    // The payload is 28 bytes: a 32-bit value, then left, top, right and bottom, then the backup
    // switch, the interval and a 16-bit zero.
    p.Add<std::uint32_t>(0).Add<std::int32_t>(-4).Add<std::int32_t>(8).Add<std::int32_t>(1024).Add<std::int32_t>(700);
    p.Add<std::uint32_t>(1).Add<std::uint16_t>(3).Add<std::uint16_t>(0);
    Reader reader(DataRecord(p.Bytes()));
    CFramePlacement placement;
    ASSERT_TRUE(placement.Read(&reader.ar));
    EXPECT_EQ(placement.left, -4);
    EXPECT_EQ(placement.bottom, 700);
    EXPECT_EQ(placement.backupOn, 1u);
    EXPECT_EQ(placement.backupInterval, 3);

    Writer writer;
    ASSERT_EQ(placement.Write(&writer.ar), CFramePlacement::kSize);
    EXPECT_EQ(writer.Bytes(), DataRecord(p.Bytes()));
}

TEST(FramePlacementTest, ShortAndLongRecords)
{
    Payload shortRecord;
    // This record stops after top, at 12 bytes, so right has nothing to read and keeps the 500 set
    // below.
    shortRecord.Add<std::uint32_t>(0).Add<std::int32_t>(5).Add<std::int32_t>(6);
    Payload longRecord;
    longRecord.Add<std::uint32_t>(0).Add<std::int32_t>(1).Add<std::int32_t>(2).Add<std::int32_t>(3);
    longRecord.Add<std::int32_t>(4).Add<std::uint32_t>(1).Add<std::uint16_t>(7).Add<std::uint16_t>(0);
    longRecord.Add<std::uint32_t>(0xDEADBEEF);
    Payload next;
    next.Add<std::uint32_t>(99);

    Reader reader(Join({DataRecord(shortRecord.Bytes()), DataRecord(longRecord.Bytes()), DataRecord(next.Bytes())}));
    CFramePlacement placement;
    placement.right = 500;
    ASSERT_TRUE(placement.Read(&reader.ar));
    EXPECT_EQ(placement.left, 5);
    EXPECT_EQ(placement.top, 6);
    EXPECT_EQ(placement.right, 500) << "fields past a short record keep their values";

    ASSERT_TRUE(placement.Read(&reader.ar));
    EXPECT_EQ(placement.backupInterval, 7);
    std::uint32_t after = 0;
    // The long record has four bytes beyond the 28 known ones. Had they stayed unread, this call
    // would not find the next record and its 99.
    EXPECT_EQ(ReadRecord(&reader.ar, &after, sizeof after), 4) << "a long record is consumed whole";
    EXPECT_EQ(after, 99u);
}

TEST(FramePlacementTest, DamagedRecordChangesNothing)
{
    Payload p;
    p.Add<std::uint32_t>(0).Add<std::int32_t>(5);
    std::vector<char> damaged = DataRecord(p.Bytes());
    // One flipped bit must make Read fail, with left still 0 and not the stored 5.
    damaged[4] ^= 1;
    Reader reader(damaged);
    CFramePlacement placement;
    EXPECT_FALSE(placement.Read(&reader.ar));
    EXPECT_EQ(placement.left, 0);
}

// Bytes are compared from the lowest up. 0x00020005 ranks above 0x00030004 because 5 beats 4
// before the 2 and 3 are looked at. 0x00030104 has the same lowest byte, so its second byte, 1
// against 0, decides.
TEST(ProgramVersionTest, LowestDifferingByteDecides)
{
    const struct {
        DWORD version;
        int expected;
    } cases[] = {
        {0x00030004, 0},  {0x00030003, -1}, {0x00030005, 1}, {0x01030004, 1},
        {0x00040004, 1},  {0x00020004, -1}, {0x00030104, 1}, {0x00020005, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersion(c.version, 0x00030004), c.expected) << std::hex << c.version;
    }
}
