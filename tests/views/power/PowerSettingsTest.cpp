/*
 * Pins the stored form of the power settings and how reading treats imperfect records.
 * DefaultPayload builds the expected bytes by hand, independently of Encode, and the tests compare
 * them with Write or damage them before Read. A change of field order, width or default therefore
 * has to be repeated in that function.
 */
#include "support/RecordImage.h"
#include "views/power/PowerSettings.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Copies the bit pattern, so that a float goes into the payload through the integer Add without
// being converted to a whole number.
std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string DefaultPayload()
{
    RecordImage::Payload payload;
    // The fields add up to 96 bytes: the mask is at 0, three angles at 4, a float at 16, the unit
    // text at 20 to 31, and the fraction mask at 64 with its three values from 68.
    payload.Add<std::uint32_t>(7);
    for (const float angle : {5.0F, 10.0F, 45.0F}) {
        payload.Add(FloatBits(angle));
    }
    payload.Add(FloatBits(1.0F));
    payload.Add<std::uint16_t>(0x576D); // "mW"
    // Ten zeros fill the two-letter unit up to its fixed 12 bytes.
    for (int i = 0; i < 10; ++i) {
        payload.Add<std::uint8_t>(0);
    }
    payload.Add(FloatBits(0.0F)).Add<std::uint32_t>(1);
    payload.Add<std::uint32_t>(0x00FF00).Add<std::uint32_t>(0x00FF00).Add<std::uint32_t>(0xFFFFFF).Add<std::uint32_t>(0);
    payload.Add<std::uint64_t>(0).Add<std::uint32_t>(7);
    for (const float fraction : {25.0F, 50.0F, 75.0F}) {
        payload.Add(FloatBits(fraction));
    }
    payload.Add<std::uint64_t>(0).Add<std::uint32_t>(0).Add<std::uint32_t>(0);
    return payload.Bytes();
}

TEST(PowerSettingsTest, DefaultsAreWrittenByteForByte)
{
    RecordImage::Writer writer;
    EXPECT_EQ(CPowerSettings().Write(&writer.ar), CPowerSettings::kSize);
    const std::string payload = DefaultPayload();
    ASSERT_EQ(payload.size(), 96U);
    EXPECT_EQ(writer.Bytes(), RecordImage::DataRecord(payload));
}

TEST(PowerSettingsTest, RoundTripKeepsEveryField)
{
    CPowerSettings stored;
    stored.coneMask = 2;
    stored.coneAngle[1] = 12.5F;
    stored.SetReferenceUnit("\xB5W");
    stored.totalPower = 3.25F;
    stored.opticalAxis = 0;
    stored.dataColor = 0x0000FF;
    stored.fractionMask = 5;
    stored.powerFraction[2] = 99.0F;
    stored.angleAsNa = 1;
    RecordImage::Writer writer;
    stored.Write(&writer.ar);
    RecordImage::Reader reader(writer.Bytes());
    CPowerSettings read;
    ASSERT_TRUE(read.Read(&reader.ar));
    // Comparing the encoded forms covers the whole 96 bytes at once, including the fields left at
    // their defaults.
    unsigned char expected[CPowerSettings::kSize];
    unsigned char actual[CPowerSettings::kSize];
    stored.Encode(expected);
    read.Encode(actual);
    EXPECT_EQ(std::memcmp(expected, actual, sizeof expected), 0);
    EXPECT_STREQ(read.referenceUnit, "\xB5W");
}

TEST(PowerSettingsTest, DamagedShortAndUnterminatedRecords)
{
    std::vector<char> flipped = RecordImage::DataRecord(DefaultPayload());
    // A single changed bit must be enough for Read to fail.
    flipped[10] ^= 0x40;
    CPowerSettings settings;
    settings.coneMask = 3;
    RecordImage::Reader damaged(flipped);
    EXPECT_FALSE(settings.Read(&damaged.ar));
    EXPECT_EQ(settings.coneMask, 3U) << "a failed read changes nothing";

    // This payload ends after the four-byte mask; such a record is accepted and updates just what
    // it holds.
    RecordImage::Reader shortRecord(RecordImage::DataRecord(RecordImage::Payload().Add<std::uint32_t>(1).Bytes()));
    ASSERT_TRUE(settings.Read(&shortRecord.ar));
    EXPECT_EQ(settings.coneMask, 1U);
    EXPECT_EQ(settings.coneAngle[2], 45.0F) << "fields past a short record keep their values";

    std::string unterminated = DefaultPayload();
    // Offset 20 is the unit text: 4 bytes of mask, 12 of angles and 4 of the float come before it.
    // All 12 bytes are filled, so no terminator is left, and Read has to give up the twelfth
    // character for one.
    unterminated.replace(20, 12, std::string(12, 'x'));
    RecordImage::Reader reader(RecordImage::DataRecord(unterminated));
    ASSERT_TRUE(settings.Read(&reader.ar));
    EXPECT_EQ(std::string(settings.referenceUnit), std::string(11, 'x'));
}

} // namespace
