/*
 * Builds a .kvd workspace in memory as little-endian bytes and writes it to disk in one go. Add
 * turns a window into finished bytes straight away: a bare type header, then its placement and the
 * records of its kind, each framed with a tag, a length and a checksum. Save puts the header,
 * frame and measurement before those stored windows, and the header's window count comes from the
 * same list, so windows have to be added before saving. The measurement is computed from a
 * Gaussian formula, so the same arguments give the same scans.
 */
#include "acceptance/PublishedWorkspace.h"

#include "acceptance/LittleEndianBytes.h"
#include "document/RecordArchive.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/scene/ModelSettings.h"
#include "views/profile/PolarSettings.h"
#include "views/power/PowerSettings.h"
#include "views/profile/ProfileSettings.h"
#include "views/timestats/TimeStatSettings.h"
#include "views/scene/TopoSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// 180° in steps of 1/18° makes 3240 intervals, and counting both ends gives 3241 points.
constexpr std::size_t kProfilePoints = 3241;
constexpr std::uint32_t kVersion = 0x00030004;
constexpr std::uint16_t kDataTag = 12;
constexpr std::uint16_t kFrameType = 10;
constexpr std::uint16_t kDocumentType = 11;
constexpr double kPi = 3.14159265358979323846;
// A single-mode far field: 180 counts at the axis, 6° wide, slightly elliptical.
constexpr double kPeakCounts = 180.0;
constexpr double kWidthDegrees = 6.0;
constexpr double kEllipticity = 0.05;
constexpr float kNoisePeak = 1.2f;
// The beam statistics tables of a data file: value, sum, minimum, maximum and sum of squares
// (50 doubles each), then the minimum and maximum limits and their switches.
constexpr std::uint16_t kStatisticsTables[] = {400, 400, 400, 400, 400};
constexpr std::uint16_t kLimitTables[] = {400, 400, 200, 200};

void Append(std::vector<char>& bytes, std::uint32_t value, std::size_t width)
{
    bytes.resize(bytes.size() + width);
    PutLittleEndian(bytes, bytes.size() - width, value, width);
}

// Copies the bit pattern instead of converting the number, so 1.0f becomes 0x3F800000 and can go
// through the integer writers.
std::uint32_t BitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// These six bytes stand outside the record framing: they get no tag, length or checksum.
void AppendTypeHeader(std::vector<char>& bytes, std::uint16_t type)
{
    Append(bytes, type, 2);
    Append(bytes, 0xFFFF, 2);
    Append(bytes, 0xFFFF, 2);
}

void AppendRecord(std::vector<char>& bytes, const std::vector<char>& payload)
{
    // The length field has 16 bits, so a payload must stay below 65536 bytes; a scan takes 3241 *
    // 4 = 12964. The checksum covers the payload alone, not the tag or the length.
    const auto length = static_cast<std::uint16_t>(payload.size());
    Append(bytes, kDataTag, 2);
    Append(bytes, length, 2);
    Append(bytes, Crc16(payload.data(), length), 2);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

template <typename Settings>
std::vector<char> Encoded(const Settings& settings)
{
    unsigned char bytes[Settings::kSize];
    settings.Encode(bytes);
    return {bytes, bytes + Settings::kSize};
}

std::vector<char> FramePlacement()
{
    std::vector<char> record(28, 0);
    PutLittleEndian(record, 12, 1200, 4);
    PutLittleEndian(record, 16, 900, 4);
    PutLittleEndian(record, 24, 10, 2);
    return record;
}

std::vector<char> ScanSettings(std::uint16_t azimuthScans)
{
    // Fields are placed by offset in a zero-filled record, so whatever is not set below reads as
    // zero and the order of the writes does not matter.
    std::vector<char> record(120, 0);
    PutLittleEndian(record, 2, 20, 2);                   // gain (dB)
    PutLittleEndian(record, 8, 2, 4);                    // both axes
    PutLittleEndian(record, 12, 1, 4);                   // smoothing
    PutLittleEndian(record, 20, 1, 4);                   // averages
    PutLittleEndian(record, 24, azimuthScans, 2);
    PutLittleEndian(record, 28, BitsOf(kNoisePeak), 4);
    PutLittleEndian(record, 32, BitsOf(kNoisePeak), 4);
    PutLittleEndian(record, 44, 1, 4);
    PutLittleEndian(record, 48, 1, 4);                   // a 3D set follows
    PutLittleEndian(record, 52, BitsOf(1.0f), 4);        // reference power
    // Two characters without a terminator; the zero fill behind them ends the text.
    std::memcpy(record.data() + 56, "mW", 2);
    PutLittleEndian(record, 76, 0xFFFFFFFF, 4);          // head class unknown
    PutLittleEndian(record, 84, 0xFFFFFFFF, 4);          // head flag unknown
    PutLittleEndian(record, 88, BitsOf(40.0f), 4);       // angular limit
    PutLittleEndian(record, 92, BitsOf(1310.0f), 4);     // wavelength
    PutLittleEndian(record, 112, 20, 2);                 // gain of the 3D set
    return record;
}

// The diametral scan at azimuth phi: theta from -90° to +90°, 1/18° apart.
std::vector<char> Scan(double phi)
{
    // The width swings with twice the azimuth: 6.3° at phi 0, 5.7° at 90°, and 6.3° again at 180°.
    const double width = kWidthDegrees * (1.0 + kEllipticity * std::cos(2.0 * phi));
    std::vector<char> record;
    for (std::size_t i = 0; i < kProfilePoints; ++i) {
        // Index 0 is -90°, 1620 is the axis with the full 180 counts, and 3240 is +90°.
        const double theta = static_cast<double>(i) / 18.0 - 90.0;
        // The width is the Gaussian's standard deviation: at theta equal to it, about 109 of the
        // 180 counts remain.
        const double counts = kPeakCounts * std::exp(-theta * theta / (2.0 * width * width));
        Append(record, BitsOf(static_cast<float>(counts)), 4);
    }
    return record;
}

std::vector<char> ViewPlacement(const std::int32_t (&normal)[4])
{
    std::vector<char> record(60, 0);
    // From offset 12 the record follows the Win32 WINDOWPLACEMENT layout: its 44 bytes end at 56,
    // just behind the four rectangle values that start at 40.
    PutLittleEndian(record, 12, 44, 4);                  // placement length
    PutLittleEndian(record, 20, 1, 4);                   // shown normally
    for (std::size_t i = 0; i < 4; ++i) {
        PutLittleEndian(record, 40 + 4 * i, static_cast<std::uint32_t>(normal[i]), 4);
    }
    return record;
}

std::vector<char> ZeroTable(std::uint16_t size)
{
    return std::vector<char>(size, 0);
}

// A 3D view's record with the default levels and a camera at `position` aimed at `target`.
CModel3dSettings FreshModelSettings(std::uint32_t viewMode, const std::array<float, 3>& position,
                                    const std::array<float, 3>& target)
{
    constexpr float kCameraHeight = 300.0f;
    CModel3dSettings settings;
    settings.SetDefaultLevels();
    settings.viewMode = viewMode;
    std::copy(position.begin(), position.end(), settings.cameraPosition);
    std::copy(target.begin(), target.end(), settings.cameraAxis);
    // Measured from the origin, not from the target: a camera at (-75, 75, 75) gives about 129.9.
    settings.focalDistance = std::hypot(position[0], position[1], position[2]);
    settings.cameraHeight = kCameraHeight;
    settings.heightValid = 1;
    return settings;
}

// The type header of each kind in a file, and the records that follow its placement.
struct KindRecords {
    std::uint16_t type;
    std::vector<std::vector<char>> records;
};

// Both 3D kinds share type 22, so the view mode inside their settings has to tell them apart.
KindRecords RecordsOf(const ViewKind& kind)
{
    switch (kind.command) {
    case ID_NEW_RECTANGULAR:
        return {4, {Encoded(CProfileSettings{})}};
    case ID_NEW_POLAR:
        return {23, {Encoded(CPolarSettings{})}};
    case ID_NEW_3D_POLAR:
        return {22, {Encoded(FreshModelSettings(kPolarMode, {-75.0f, 75.0f, 75.0f}, {0.0f, 37.5f, 0.0f}))}};
    case ID_NEW_3D_RECTANGULAR:
        return {22, {Encoded(FreshModelSettings(kRectangularMode, {-100.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 0.0f}))}};
    case ID_NEW_TOPOGRAPHIC: {
        // Looking down on the map from 255 above it.
        CTopoSettings settings;
        settings.SetDefaultLevels();
        settings.cameraPosition[2] = 255.0f;
        settings.focalDistance = 255.0f;
        return {24, {Encoded(settings)}};
    }
    case ID_NEW_BEAM_STATISTICS: {
        // The order is fixed: the settings first, then five statistics tables, then four limit
        // tables, ten records in all. A 400-byte table is 50 doubles, a 200-byte one 50 four-byte
        // switches.
        KindRecords group{21, {Encoded(CBeamDataSettings{})}};
        for (const std::uint16_t size : kStatisticsTables) {
            group.records.push_back(ZeroTable(size));
        }
        for (const std::uint16_t size : kLimitTables) {
            group.records.push_back(ZeroTable(size));
        }
        return group;
    }
    case ID_NEW_TIME_STATISTICS:
        return {1, {Encoded(CTimeStatSettings{})}};
    case ID_NEW_POWER:
        return {9, {Encoded(CPowerSettings{})}};
    // Any command without a case of its own ends up here and is written as notes, so a new kind
    // needs its own case above.
    default: {
        // Notes in Windows-1252: 0xB5 is µ.
        const std::string text = "Core 8.2 \xB5m, written by hand.";
        // No terminating zero is stored; the record's length says where the text ends.
        return {5, {std::vector<char>(text.begin(), text.end())}};
    }
    }
}

} // namespace

// The number counts steps over half a turn, so 20 gives 21 scans. It must be at least 1, because
// PutMeasurement divides by it.
PublishedWorkspace::PublishedWorkspace(std::uint16_t azimuthScans) : azimuthScans_(azimuthScans) {}

void PublishedWorkspace::Add(const ViewKind& kind, const std::int32_t (&normal)[4])
{
    const KindRecords group = RecordsOf(kind);
    std::vector<char> bytes;
    AppendTypeHeader(bytes, group.type);
    AppendRecord(bytes, ViewPlacement(normal));
    for (const std::vector<char>& record : group.records) {
        AppendRecord(bytes, record);
    }
    windows_.push_back(std::move(bytes));
}

bool PublishedWorkspace::Save(const std::string& path) const
{
    std::vector<char> file;
    PutHeader(file);
    AppendTypeHeader(file, kFrameType);
    AppendRecord(file, FramePlacement());
    PutMeasurement(file);
    for (const std::vector<char>& window : windows_) {
        file.insert(file.end(), window.begin(), window.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // If the file could not be opened, the stream is already in a failed state, the write does
    // nothing and good() gives false.
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return out.good();
}

void PublishedWorkspace::PutHeader(std::vector<char>& file) const
{
    // 32 bytes of signature, 4 of version, 2 of window count and 2 of zeros make up the 40-byte
    // header.
    std::vector<char> signature(32, 0);
    std::memcpy(signature.data(), "KVD", 3);
    file.insert(file.end(), signature.begin(), signature.end());
    Append(file, kVersion, 4);
    Append(file, static_cast<std::uint32_t>(windows_.size()), 2);
    Append(file, 0, 2);
}

void PublishedWorkspace::PutMeasurement(std::vector<char>& file) const
{
    AppendTypeHeader(file, kDocumentType);
    AppendRecord(file, ScanSettings(azimuthScans_));
    // The two axis profiles come before the 3D set and are separate from it, though the set may
    // hold scans at the same azimuths.
    AppendRecord(file, Scan(0.0));
    AppendRecord(file, Scan(kPi / 2.0));
    std::vector<char> noisePeaks;
    // The end is included: with 20 steps the scans lie 9° apart, and the last, at 180°, has the
    // same shape as the first.
    for (int k = 0; k <= azimuthScans_; ++k) {
        AppendRecord(file, Scan(k * kPi / azimuthScans_));
        Append(noisePeaks, BitsOf(kNoisePeak), 4);
    }
    // One float per scan is gathered in the loop and written as a single record after the scans,
    // 84 bytes for 21 of them.
    AppendRecord(file, noisePeaks);
}

std::string WrittenFromThePublishedLayout(const std::vector<ViewKind>& kinds, const std::string& folder,
                                          const std::string& name)
{
    constexpr std::int32_t kWidth = 420;
    constexpr std::int32_t kHeight = 360;
    PublishedWorkspace workspace;
    std::int32_t left = 0;
    for (const ViewKind& kind : kinds) {
        // Each window starts where the one before ends: 0 to 420, then 420 to 840.
        workspace.Add(kind, {left, 0, left + kWidth, kHeight});
        left += kWidth;
    }
    const std::string path = folder + "/" + name + ".kvd";
    // A failed save is recorded against the running test but does not stop it, and the path is
    // still returned; the ASSERT form would not compile in a function that returns a value.
    EXPECT_TRUE(workspace.Save(path)) << path;
    return path;
}
