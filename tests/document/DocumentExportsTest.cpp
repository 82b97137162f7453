/*
 * Checks the bytes the measurement document writes to disk: a binary 3D set, a tab-separated angle
 * table and a CSV of running sums. The tests fill the document's buffers and counts by hand, call
 * an exporter and compare the file with an expected string. They also look at side effects:
 * message boxes, names left in the folder and the suspension count. Failure is forced by a missing
 * directory, a file size limit or a directory standing where the file should go. The dump tests
 * first move the process into the temporary folder, because the dump takes no path.
 */
#include "document/BrimlowDoc.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPoints = CBrimlow32Doc::kProfilePoints;

// Binary mode keeps CR LF pairs as they are, which the byte comparisons depend on. A file that
// can't be opened reads as an empty string, so a missing file and an empty one look the same here.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is truncated, written and closed by the end of this
    // statement, before an exporter opens the same path.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns bare names, subdirectories included, without descending into them. As a set, the result
// doesn't depend on directory order, and one leftover temporary file is enough to make a
// comparison fail.
std::set<std::string> FileNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Low byte first whatever the host order: 3241 is 0x0CA9 and becomes A9 0C.
void AppendU16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void AppendF32(std::string& bytes, float value)
{
    std::uint32_t bits;
    // Copies the bit pattern rather than converting the number, so 1.0f gives 0x3F800000 and is
    // appended as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((bits >> shift) & 0xFF);
    }
}

class DocumentExports : public ::testing::Test {
protected:
    DocumentExports()
    {
        InstallStringTable();
        // These two values appear in the expected headers: gain 12 as "Gain =\t12", and phi 30 for
        // axis 0, with axis 1 a quarter turn below it at -60.
        doc.m_settings.gain = 12;
        doc.SetPhi(30.0f);
    }

    std::string PathOf(const char* name) const { return folder.Path() + "/" + name; }

    // Three points of a known table in normal mode; two and three of their own in cross-section mode.
    void FillProfiles()
    {
        const float theta[] = {-1.5707964f, 0.0f, 0.25f};
        const float profiles[2][3] = {{0.0f, 1234.5678f, 2.5f}, {10.0f, 20.25f, 0.125f}};
        for (int i = 0; i < 3; ++i) {
            doc.m_theta[i] = theta[i];
            doc.m_profile[0][i] = profiles[0][i];
            doc.m_profile[1][i] = profiles[1][i];
            // Gives axis 1 the angles -1.5, 0 and 1.5, which differ from the common table, so the
            // output shows which table an export has read.
            doc.m_axisTheta[1][i] = -1.5f + 1.5f * static_cast<float>(i);
        }
        doc.m_axisTheta[0][0] = -0.5f;
        doc.m_axisTheta[0][1] = 0.5f;
        doc.m_pointCount[0] = 3;
        doc.m_pointCount[1] = 3;
    }

    // The count must be back at zero after a failed export as well as a successful one, hence the
    // call after both.
    void ExpectBalancedSuspension() const { EXPECT_EQ(doc.m_suspendCount, 0); }

    // Declaration order matters: the frame is built from app, and doc comes last so that it is
    // destroyed while the others still exist.
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    TemporaryFolder folder;
    CBrimlow32Doc doc;
};

void ExpectCouldNotSave(const ScriptedMessageBox& boxes)
{
    // ASSERT leaves this helper at once, so shown[0] isn't read when no box was recorded. The
    // calling test carries on.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not save file");
    EXPECT_EQ(boxes.shown[0].caption, "File Error");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONQUESTION | MB_TASKMODAL);
}

} // namespace

TEST_F(DocumentExports, Raw3DFileHoldsTheThetaTableAndAllScansButTheRepeat)
{
    // Sizes are 4 header bytes plus (n + 1) blocks of 3241 four-byte floats: one block of theta
    // and n scans. For n = 10 that is 4 + 11 * 12964 = 142608.
    const std::pair<std::uint16_t, std::size_t> sizes[] = {{10, 142608}, {50, 661168}};
    for (const auto& [n, size] : sizes) {
        // The scan count has to be set before the buffers are allocated again, since the loop
        // below fills n + 1 scans: 51 * 3241 floats for n = 50.
        doc.m_settings.azimuthScans = n;
        doc.FreeBuffers();
        doc.AllocateBuffers();
        std::string expected;
        AppendU16(expected, n);
        AppendU16(expected, kPoints);
        for (int i = 0; i < kPoints; ++i) {
            doc.m_theta[i] = static_cast<float>(i) * 0.001f - 1.5f;
            AppendF32(expected, doc.m_theta[i]);
        }
        for (int i = 0; i < (n + 1) * kPoints; ++i) {
            // The extra scan at the end is filled with -7, a value left out of the expected bytes,
            // so writing it would change both size and content.
            doc.m_3dSet[i] = i < n * kPoints ? static_cast<float>(i) * 0.25f : -7.0f;
            if (i < n * kPoints) {
                AppendF32(expected, doc.m_3dSet[i]);
            }
        }
        const std::string path = PathOf("scan.prw");

        ASSERT_TRUE(doc.Save3DRaw(path.c_str())) << n;
        const std::string written = ReadFile(path);
        EXPECT_EQ(written.size(), size) << n;
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print two strings of up to 661168
        // bytes.
        EXPECT_TRUE(written == expected) << n;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DocumentExports, Raw3DFileFailuresGiveFalseQuietlyAndKeepTheFileThere)
{
    EXPECT_FALSE(doc.Save3DRaw(PathOf("missing/scan.prw").c_str()));

    const std::string path = PathOf("scan.prw");
    WriteFile(path, "previous");
    {
        // The limit ends with this block, before the file is read back. The earlier content must
        // survive and no second name may remain.
        FileSizeLimit limit;
        EXPECT_FALSE(doc.Save3DRaw(path.c_str()));
    }
    EXPECT_EQ(ReadFile(path), "previous");
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"scan.prw"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DocumentExports, AsciiExportWritesTheTableOfEachModeByteForByte)
{
    struct Case {
        const char* name;
        std::uint32_t scanMode;
        DWORD crossSection;
        std::string expected;
    };
    // The three layouts differ in their line ends too. The single-axis header ends in a bare line
    // feed and its rows keep a tab before CR LF; the other layouts use CR LF throughout. Angles
    // have a sign and six decimals, values three, so 1234.5678 becomes 1234.568.
    const Case cases[] = {
        {"single axis", 0, 0,
         "Gain =\t12\r\n"
         "\r\nTheta [rad]\tPhi = 30.000\xB0\n"
         "-1.570796\t0.000\t\r\n"
         "+0.000000\t1234.568\t\r\n"
         "+0.250000\t2.500\t\r\n"},
        {"perpendicular", 2, 0,
         "Gain =\t12\r\n"
         "\r\nTheta [rad]\tPhi = 30.000\xB0\tPhi = -60.000\xB0\r\n"
         "-1.570796\t0.000\t10.000\r\n"
         "+0.000000\t1234.568\t20.250\r\n"
         "+0.250000\t2.500\t0.125\r\n"},
        {"cross sections", 2, 1,
         "Gain =\t12\r\n"
         "\r\nPhi' = \t12.50\xB0\r\n"
         "Theta [rad]\tData\r\n"
         "-0.500000\t0.000\r\n"
         "+0.500000\t1234.568\r\n"
         "\r\nPhi' = \t102.25\xB0\r\n"
         "Theta [rad]\tData\r\n"
         "-1.500000\t10.000\r\n"
         "+0.000000\t20.250\r\n"
         "+1.500000\t0.125\r\n"},
    };
    FillProfiles();
    const std::string path = PathOf("table.asc");
    for (const Case& c : cases) {
        doc.m_settings.scanMode = c.scanMode;
        doc.m_crossSectionMode = c.crossSection;
        if (c.crossSection != 0) {
            doc.m_phi[0] = 12.5f;
            doc.m_phi[1] = 102.25f;
            // Two points against three on axis 1 shows that the sections have separate lengths.
            // Neither this count nor the phi values are put back, so this case has to stay last.
            doc.m_pointCount[0] = 2;
        }
        // Longer than any expected table, so old bytes left behind by an export would show up in
        // the comparison.
        WriteFile(path, std::string(4096, 'x'));

        EXPECT_TRUE(doc.ExportAscii(path.c_str())) << c.name;
        EXPECT_EQ(ReadFile(path), c.expected) << c.name;
        ExpectBalancedSuspension();
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"table.asc"});
}

TEST_F(DocumentExports, AsciiExportReadsNoFurtherThanTheThetaTable)
{
    // A profile longer than the common theta table, as a cross section leaves one.
    constexpr int kLong = 5892;
    doc.m_profile[0] = std::make_unique<float[]>(kLong);
    doc.m_profile[1] = std::make_unique<float[]>(kLong);
    doc.m_pointCount[0] = kLong;
    doc.m_settings.scanMode = kScanModePerpendicular;
    const std::string path = PathOf("long.asc");
    ASSERT_TRUE(doc.ExportAscii(path.c_str()));
    const std::string text = ReadFile(path);
    // Three line feeds come from the gain line, the blank line and the column header; the rest are
    // rows. The 5892 points are therefore cut to 3241, giving 3244 in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + CBrimlow32Doc::kProfilePoints);
}

// The export of all texts reports a failure once, for all its writers.
TEST_F(DocumentExports, AsciiExportFailuresAreSilentAndKeepTheFileThere)
{
    FillProfiles();
    // A name without a dot is refused before anything is created, as the empty folder shows.
    EXPECT_FALSE(doc.ExportAscii(PathOf("nodot").c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(FileNames(folder.Path()).empty());
    ExpectBalancedSuspension();

    EXPECT_FALSE(doc.ExportAscii(PathOf("missing/table.asc").c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    ExpectBalancedSuspension();

    const std::string path = PathOf("table.asc");
    WriteFile(path, "previous");
    {
        FileSizeLimit limit;
        EXPECT_FALSE(doc.ExportAscii(path.c_str()));
    }
    EXPECT_TRUE(boxes.shown.empty());
    ExpectBalancedSuspension();
    EXPECT_EQ(ReadFile(path), "previous");
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"table.asc"});
}

// Runs with the temporary folder as current directory, since the dump writes to the relative name
// datafile.csv. The destructor body moves back before the base class destroys the folder.
class AverageDump : public DocumentExports {
protected:
    AverageDump() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder.Path()); }
    ~AverageDump() override { std::filesystem::current_path(previous_); }

    const float sums[4] = {0.0f, 1.5f, 12345.678f, 40950.0f};

private:
    std::filesystem::path previous_;
};

TEST_F(AverageDump, WritesTheRequestedRunningSumsAnewThenSaysDone)
{
    // Without a request the call does nothing: no file and no box.
    doc.DumpRunningSums(sums, 4);
    EXPECT_TRUE(FileNames(folder.Path()).empty());
    EXPECT_TRUE(boxes.shown.empty());

    // The 200 old bytes exceed the 36 of the new text, so the comparison also proves that the file
    // is replaced rather than overwritten in part.
    WriteFile(PathOf("datafile.csv"), std::string(200, 'x'));
    doc.m_dumpRequest = 1;
    doc.DumpRunningSums(sums, 4);

    EXPECT_EQ(ReadFile(PathOf("datafile.csv")), "0.000\r\n1.500\r\n12345.678\r\n40950.000\r\n");
    EXPECT_EQ(doc.m_dumpRequest, 0u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "DONE!");
    EXPECT_EQ(boxes.shown[0].caption, "Tessarine Viewer");
}

TEST_F(AverageDump, ADumpThatCannotBeWrittenSaysSoAndStillClearsTheRequest)
{
    // A directory with the dump's own name makes opening the file for writing fail.
    std::filesystem::create_directory(PathOf("datafile.csv"));
    doc.m_dumpRequest = 1;
    doc.DumpRunningSums(sums, 4);

    ExpectCouldNotSave(boxes);
    EXPECT_EQ(doc.m_dumpRequest, 0u);
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"datafile.csv"});
}

TEST_F(AverageDump, TheLastRepeatOfAnAverageDumpsItsSumsAndKeepsTheMean)
{
    doc.m_settings.averages = 2;
    doc.m_dumpRequest = 1;
    doc.m_rawCount[0] = 3;
    const float reads[2][3] = {{1.0f, 2.0f, 3.0f}, {3.0f, 4.5f, 0.25f}};
    for (int repeat = 1; repeat <= 2; ++repeat) {
        // Each repeat overwrites the raw scan, so the sums must be held elsewhere between calls.
        // The first point adds 1 + 3 = 4 for the file and leaves the mean, 4 / 2 = 2, in the raw
        // scan.
        std::copy(std::begin(reads[repeat - 1]), std::end(reads[repeat - 1]), doc.m_rawScan[0].get());
        doc.m_repeatCount = static_cast<DWORD>(repeat);
        doc.AverageScan(0);
        EXPECT_EQ(FileNames(folder.Path()).size(), static_cast<std::size_t>(repeat - 1)) << "only the last repeat";
    }
    EXPECT_EQ(ReadFile(PathOf("datafile.csv")), "4.000\r\n6.500\r\n3.250\r\n");
    EXPECT_EQ(std::vector<float>(doc.m_rawScan[0].get(), doc.m_rawScan[0].get() + 3),
              (std::vector<float>{2.0f, 3.25f, 1.625f}));
    EXPECT_EQ(doc.m_dumpRequest, 0u);
}
