/*
 * Fixes the bytes in which CViewPlacement is stored and the rules for reading them back.
 * FullRecord builds the current layout and OlderRecord the earlier one; DataRecord wraps either
 * into a stored record, Reader hands it to Read, and Writer collects what Write produces. Current
 * supplies a placement that already holds values, so that a test can tell fields taken from the
 * record from fields left alone.
 */
#include "views/common/ViewPlacement.h"

#include "support/RecordImage.h"

#include <gtest/gtest.h>

using namespace RecordImage;

namespace {

// The current 60-byte layout with every field set apart from its neighbours.
Payload FullRecord()
{
    // The fields are a reserved word, collecting and resolution, then the 44-byte window
    // placement, then rate and unit: 12 + 44 + 4 makes 60 bytes. The placement runs from its
    // length and flags through the show command, the minimised and maximised positions to the
    // normal rectangle.
    Payload p;
    p.Add<std::uint32_t>(7).Add<std::uint32_t>(1).Add<std::uint32_t>(2);
    p.Add<std::uint32_t>(44).Add<std::uint32_t>(0x10).Add<std::uint32_t>(3);
    p.Add<std::int32_t>(-5).Add<std::int32_t>(-6).Add<std::int32_t>(8).Add<std::int32_t>(9);
    p.Add<std::int32_t>(11).Add<std::int32_t>(12).Add<std::int32_t>(411).Add<std::int32_t>(312);
    p.Add<std::uint16_t>(7).Add<std::uint16_t>(1);
    return p;
}

// An older record: three words, then the frame rectangle.
Payload OlderRecord(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    // Three words and four edges make 28 bytes, with the rectangle starting where the current
    // layout has the placement's length.
    Payload p;
    p.Add<std::uint32_t>(0).Add<std::uint32_t>(1).Add<std::uint32_t>(1);
    p.Add(left).Add(top).Add(right).Add(bottom);
    return p;
}

CViewPlacement Current()
{
    CViewPlacement current;
    current.placement.showCmd = 5;
    current.placement.rcNormalPosition = {1, 2, 3, 4};
    current.updateRate = 9;
    current.rateUnit = 2;
    return current;
}

} // namespace

TEST(ViewPlacementTest, DefaultsAreWrittenByteExact)
{
    Writer writer;
    ASSERT_EQ(CViewPlacement().Write(&writer.ar), CViewPlacement::kSize);
    Payload p;
    // A default placement holds its length of 44, no flags and the show command 1, followed by two
    // zero positions and a 300 by 300 rectangle.
    p.Add<std::uint32_t>(0).Add<std::uint32_t>(0).Add<std::uint32_t>(0);
    p.Add<std::uint32_t>(44).Add<std::uint32_t>(0).Add<std::uint32_t>(1);
    for (int i = 0; i < 4; ++i) {
        p.Add<std::int32_t>(0);
    }
    p.Add<std::int32_t>(0).Add<std::int32_t>(0).Add<std::int32_t>(300).Add<std::int32_t>(300);
    p.Add<std::uint16_t>(0).Add<std::uint16_t>(0);
    EXPECT_EQ(writer.Bytes(), DataRecord(p.Bytes()));
}

TEST(ViewPlacementTest, CurrentLayoutRoundTripsWithCollectingCleared)
{
    Reader reader(DataRecord(FullRecord().Bytes()));
    CViewPlacement read;
    ASSERT_TRUE(read.Read(&reader.ar));
    EXPECT_EQ(read.collecting, 0u);
    EXPECT_EQ(read.resolution, 2u);
    EXPECT_EQ(read.placement.showCmd, 3u);
    EXPECT_EQ(read.placement.ptMinPosition.x, -5);
    EXPECT_EQ(read.placement.rcNormalPosition.right, 411);
    EXPECT_EQ(read.updateRate, 7);
    EXPECT_EQ(read.rateUnit, 1);

    // Reading cleared the flag although the record holds 1, so it is set again to make the written
    // bytes comparable with the original.
    read.collecting = 1;
    Writer writer;
    ASSERT_EQ(read.Write(&writer.ar), CViewPlacement::kSize);
    std::string expected = FullRecord().Bytes();
    // The reserved word 7 is stored low byte first, so clearing this one byte makes the whole word
    // 0.
    expected[0] = 0;
    EXPECT_EQ(writer.Bytes(), DataRecord(expected)) << "the reserved word is written as 0";
}

TEST(ViewPlacementTest, OlderLayoutConverts)
{
    struct Case {
        const char* name;
        Payload record;
        UINT showCmd;
        RECT normal;
    };
    // Equal corners serve as marks: all -1 means minimised and all -2 maximised, and the current
    // rectangle stays. Any other empty rectangle, such as 5,5,5,5, changes neither the rectangle
    // nor the show command, and a real one sets the show command to 1.
    const Case cases[] = {
        {"28-byte rectangle", OlderRecord(10, 20, 310, 220), 1, {10, 20, 310, 220}},
        {"minimised", OlderRecord(-1, -1, -1, -1), 2, {1, 2, 3, 4}},
        {"maximised", OlderRecord(-2, -2, -2, -2), 3, {1, 2, 3, 4}},
        {"empty rectangle keeps the show state", OlderRecord(5, 5, 5, 5), 5, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(DataRecord(c.record.Bytes()));
        CViewPlacement placement = Current();
        ASSERT_TRUE(placement.Read(&reader.ar));
        EXPECT_EQ(placement.placement.length, 44u);
        EXPECT_EQ(placement.placement.showCmd, c.showCmd);
        EXPECT_EQ(placement.placement.rcNormalPosition.left, c.normal.left);
        EXPECT_EQ(placement.placement.rcNormalPosition.bottom, c.normal.bottom);
        EXPECT_EQ(placement.collecting, 0u);
        EXPECT_EQ(placement.resolution, 1u);
        EXPECT_EQ(placement.updateRate, 9) << "bytes past the stored length keep the current values";
        EXPECT_EQ(placement.rateUnit, 2);
    }
}

TEST(ViewPlacementTest, FullLengthRecordWithoutPlacementLengthIsTheOlderLayout)
{
    Payload p = OlderRecord(40, 16, 400, 300);
    // Seven zero words and the two short fields fill the 28 bytes up to 60, so the length alone
    // cannot tell the layouts apart. What decides is the fourth word: it is 40 here, the left
    // edge, and not the 44 of a placement length.
    for (int i = 0; i < 7; ++i) {
        p.Add<std::int32_t>(0);
    }
    p.Add<std::uint16_t>(7).Add<std::uint16_t>(1);
    ASSERT_EQ(p.Bytes().size(), CViewPlacement::kSize);
    Reader reader(DataRecord(p.Bytes()));
    CViewPlacement placement = Current();
    ASSERT_TRUE(placement.Read(&reader.ar));
    EXPECT_EQ(placement.placement.rcNormalPosition.left, 40);
    EXPECT_EQ(placement.placement.rcNormalPosition.bottom, 300);
    EXPECT_EQ(placement.placement.showCmd, 1u);
    EXPECT_EQ(placement.updateRate, 7) << "the fields after the placement are read";
}

TEST(ViewPlacementTest, DamagedRecordLeavesTheRecordUnchanged)
{
    std::vector<char> damaged = DataRecord(FullRecord().Bytes());
    // One changed bit in the last byte is enough for Read to refuse the record.
    damaged.back() ^= 1;
    Reader reader(damaged);
    CViewPlacement placement = Current();
    EXPECT_FALSE(placement.Read(&reader.ar));
    // Show command and rate still have the values from Current, not the 3 and 7 of the record, so
    // a failed read leaves no half-filled placement.
    EXPECT_EQ(placement.placement.showCmd, 5u);
    EXPECT_EQ(placement.updateRate, 9);
}
