/*
 * Checks the binary form of the topographic and model scene settings against records put together
 * field by field in the test. The builders return a payload, DataRecord frames it, and the result
 * is either compared with what Write left in a Writer or fed through a Reader to Read. Both
 * builders start with the same head, so a change to that layout shows up in both record kinds. The
 * tests for damaged and short records start from settings with known values, because they check
 * which of those values survive the read.
 */
#include "views/scene/ModelSettings.h"
#include "views/scene/TopoSettings.h"

#include "support/RecordImage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace RecordImage;

namespace {

// Adds the float's bit pattern as a 32-bit integer, so the comparison is exact to the bit; passing
// the number itself as an integer would turn 37.5 into 37.
void AddFloat(Payload& p, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    p.Add(bits);
}

// The shared head: the nine default levels and colours, the rest of both arrays 0.
void AddDefaultHead(Payload& p, std::uint16_t count = 9)
{
    // Only the count varies: the arrays below keep nine filled entries even when count claims 0 or
    // 65, which is how the damaged records are made.
    p.Add<std::uint16_t>(count).Add<std::uint16_t>(0).Add<std::uint32_t>(1);
    for (int i = 0; i < kMaxClipLevels; ++i) {
        // The explicit template argument fixes the field width, because the conditional expression
        // with a plain 0 can have a wider integer type than the stored field.
        p.Add<std::uint16_t>(i < 9 ? kDefaultClipLevels[static_cast<std::size_t>(i)] : 0);
    }
    for (int i = 0; i < kMaxClipLevels; ++i) {
        p.Add<std::uint32_t>(i < 9 ? kDefaultClipColors[static_cast<std::size_t>(i)] : 0);
    }
}

Payload TopoRecord(std::uint16_t count, std::uint32_t resolution)
{
    Payload p;
    AddDefaultHead(p, count);
    AddFloat(p, 1.0f);
    AddFloat(p, 2.0f);
    AddFloat(p, 255.0f);
    AddFloat(p, 250.0f);
    // Legend, contour mode and resolution, in the order of the stored fields; the next line adds
    // the decibel flag and three zero bytes.
    p.Add<std::uint32_t>(0).Add<std::uint32_t>(1).Add<std::uint32_t>(resolution);
    p.Add<std::uint8_t>(1).Add<std::uint8_t>(0).Add<std::uint16_t>(0);
    return p;
}

Payload ModelRecord(std::uint16_t count, std::uint32_t viewMode, std::uint32_t resolution)
{
    Payload p;
    AddDefaultHead(p, count);
    // Camera position, then axis, angle, focal distance and height, matching the values the model
    // test assigns.
    for (const float value : {-100.0f, 100.0f, 100.0f, 0.0f, 37.5f, 0.0f, 0.25f, 173.2051f, 300.0f}) {
        AddFloat(p, value);
    }
    p.Add<std::uint32_t>(1).Add<std::uint32_t>(0).Add<std::uint32_t>(1).Add<std::uint32_t>(viewMode);
    p.Add<std::uint32_t>(resolution);
    p.Add<std::uint8_t>(0).Add<std::uint8_t>(0).Add<std::uint16_t>(0);
    return p;
}

// Holds the same values as TopoRecord(9, 2), so a value changed here has to change there too.
CTopoSettings TopoAsTheViewMakesIt()
{
    CTopoSettings settings;
    settings.SetDefaultLevels();
    settings.cameraPosition[0] = 1.0f;
    settings.cameraPosition[1] = 2.0f;
    settings.cameraPosition[2] = 255.0f;
    settings.focalDistance = 250.0f;
    settings.showLegend = 0;
    settings.contourMode = 1;
    settings.resolution = 2;
    settings.decibels = 1;
    return settings;
}

TEST(SceneSettings, TopographicRecordIsByteExact)
{
    const Payload expected = TopoRecord(9, 2);
    // Checked first, so a builder of the wrong length is reported as such and not as a difference
    // in bytes.
    ASSERT_EQ(expected.Bytes().size(), CTopoSettings::kSize);
    Writer writer;
    ASSERT_EQ(TopoAsTheViewMakesIt().Write(&writer.ar), CTopoSettings::kSize);
    EXPECT_EQ(writer.Bytes(), DataRecord(expected.Bytes()));

    Reader reader(DataRecord(expected.Bytes()));
    // A fresh object, so the values expected below have to come from the record and not from the
    // settings that were written.
    CTopoSettings read;
    ASSERT_TRUE(read.Read(&reader.ar));
    EXPECT_EQ(read.clipCount, 9);
    EXPECT_EQ(read.clipLevels[3], 607);
    EXPECT_EQ(read.clipColors[8], 0x5E005Eu);
    EXPECT_FLOAT_EQ(read.focalDistance, 250.0f);
    EXPECT_EQ(read.resolution, 2u);
    EXPECT_EQ(read.decibels, 1);
}

TEST(SceneSettings, ModelRecordIsByteExact)
{
    const Payload expected = ModelRecord(9, kRectangularMode, 1);
    ASSERT_EQ(expected.Bytes().size(), CModel3dSettings::kSize);
    CModel3dSettings settings;
    settings.SetDefaultLevels();
    const float camera[] = {-100.0f, 100.0f, 100.0f};
    std::memcpy(settings.cameraPosition, camera, sizeof camera);
    settings.cameraAxis[1] = 37.5f;
    settings.cameraAngle = 0.25f;
    settings.focalDistance = 173.2051f;
    settings.cameraHeight = 300.0f;
    settings.heightValid = 1;
    settings.showLegend = 0;
    settings.contourMode = 1;
    settings.viewMode = kRectangularMode;
    settings.resolution = 1;
    Writer writer;
    ASSERT_EQ(settings.Write(&writer.ar), CModel3dSettings::kSize);
    EXPECT_EQ(writer.Bytes(), DataRecord(expected.Bytes()));
}

// A damaged record is taken apart from what cannot be used: the current levels stay for an
// unusable count, the current resolution for an unknown one, and a mode other than 3 is polar.
TEST(SceneSettings, DamagedRecordsKeepWhatCannotBeUsed)
{
    struct Case {
        std::uint16_t count;
        std::uint32_t viewMode;
        std::uint32_t resolution;
        std::uint16_t keptCount;
        std::uint32_t keptMode;
        std::uint32_t keptResolution;
    };
    // The counts 64 and 65 lie on both sides of the upper limit, and 0 is below the lower one. In
    // the third row the resolution 7 is unknown, so the preset 1 stays, while the valid count 9
    // replaces the preset 3.
    const Case cases[] = {
        {0, kRectangularMode, 1, 3, kRectangularMode, 1},
        {65, kPolarMode, 2, 3, kPolarMode, 2},
        {9, 2, 7, 9, kPolarMode, 1},
        {64, 0, 0, 64, kPolarMode, 0},
    };
    for (const auto& c : cases) {
        CModel3dSettings model;
        model.clipCount = 3;
        model.clipLevels[0] = 1000;
        model.resolution = 1;
        Reader reader(DataRecord(ModelRecord(c.count, c.viewMode, c.resolution).Bytes()));
        ASSERT_TRUE(model.Read(&reader.ar));
        EXPECT_EQ(model.clipCount, c.keptCount) << c.count;
        EXPECT_EQ(model.viewMode, c.keptMode) << c.viewMode;
        EXPECT_EQ(model.resolution, c.keptResolution) << c.resolution;
        // A rejected field does not stop the read: the height, which lies behind the count in the
        // record, still arrives.
        EXPECT_FLOAT_EQ(model.cameraHeight, 300.0f);

        CTopoSettings topo;
        topo.clipCount = 3;
        topo.resolution = 1;
        Reader topoReader(DataRecord(TopoRecord(c.count, c.resolution).Bytes()));
        ASSERT_TRUE(topo.Read(&topoReader.ar));
        EXPECT_EQ(topo.clipCount, c.keptCount) << c.count;
        EXPECT_EQ(topo.resolution, c.keptResolution) << c.resolution;
    }
}

TEST(SceneSettings, AShortRecordReplacesItsOwnLengthAndABadOneNothing)
{
    CTopoSettings settings = TopoAsTheViewMakesIt();
    Payload head;
    // Ten bytes: count 1, two fields of 0 and a single level of 500. The record ends before the
    // second level.
    head.Add<std::uint16_t>(1).Add<std::uint16_t>(0).Add<std::uint32_t>(0).Add<std::uint16_t>(500);
    Reader reader(DataRecord(head.Bytes()));
    ASSERT_TRUE(settings.Read(&reader.ar));
    EXPECT_EQ(settings.clipCount, 1);
    EXPECT_EQ(settings.clipLevels[0], 500);
    // Still the default second level, since the record stops just before it.
    EXPECT_EQ(settings.clipLevels[1], 900);
    EXPECT_FLOAT_EQ(settings.focalDistance, 250.0f);

    std::vector<char> damaged = DataRecord(TopoRecord(9, 0).Bytes());
    // One flipped bit makes the read fail. The record holds count 9 and resolution 0, so the
    // values 1 and 2 expected below show that nothing was copied before the failure.
    damaged[4] ^= 0x01;
    Reader damagedReader(damaged);
    EXPECT_FALSE(settings.Read(&damagedReader.ar));
    EXPECT_EQ(settings.clipCount, 1);
    EXPECT_EQ(settings.resolution, 2u);
}

} // namespace
