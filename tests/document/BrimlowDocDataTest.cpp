/*
 * Checks how the document stores its settings and measurement as records and reads them back,
 * including short, damaged, cut and older files. Most tests fill a document with FillMeasurement,
 * turn it into bytes with Saved, change those bytes if needed and pass them to Loaded, which
 * returns LoadData's result: 1 for success, 0 for failure, 2 for a load that went on past a
 * damaged profile. The remaining tests cover the status panes, the angles, the modified flag and
 * the life of a new document.
 */
#include "document/BrimlowDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FailingFileCalls.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr WorkspaceKind kDataKind = 8;
// A record is a six-byte header and its payload. A profile has 3241 floats, so it takes 6 + 12964
// = 12970 bytes.
constexpr std::size_t kProfileRecord = 6 + CBrimlow32Doc::kProfileBytes;

std::vector<char> Saved(CBrimlow32Doc& doc, std::uint32_t kind)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    CRecordArchive ar{kind, &archive};
    EXPECT_TRUE(doc.SaveData(&ar));
    archive.Close();
    return file.Bytes();
}

int Loaded(CBrimlow32Doc& doc, std::vector<char> bytes, std::uint32_t kind, std::vector<char>* rest = nullptr)
{
    CMemFile file(std::move(bytes));
    CArchive archive(&file, CArchive::load);
    CRecordArchive ar{kind, &archive};
    // The workspace reader has taken the document's type header before the document reads on.
    unsigned char typeHeader[RecordHeader::kSize];
    EXPECT_EQ(archive.Read(typeHeader, sizeof typeHeader), sizeof typeHeader);
    EXPECT_EQ(typeHeader[0], RECORD_DOCUMENT);
    const int result = doc.LoadData(&ar);
    if (rest != nullptr) {
        char byte;
        // Gathers what the document left unread, so that a test can see whether the load stopped
        // at the right record.
        while (archive.Read(&byte, 1) == 1) {
            rest->push_back(byte);
        }
    }
    return result;
}

// A document whose every stored value differs from the defaults.
void FillMeasurement(CBrimlow32Doc& doc, std::uint16_t n)
{
    doc.m_settings.azimuthScans = n;
    doc.m_settings.gain = 12;
    doc.m_settings.phi = 30.0f;
    doc.m_settings.noisePeak[0] = 2.5f;
    doc.m_settings.has3DData = 1;
    doc.FreeBuffers();
    doc.AllocateBuffers();
    doc.BuildThetaTable();
    for (int axis = 0; axis < 2; ++axis) {
        for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
            // Axis 0 holds 0 to 3240 and axis 1 holds 10000 to 13240, so swapped axes cannot
            // compare equal.
            doc.m_profile[axis][i] = static_cast<float>(axis * 10000 + i);
        }
    }
    for (int i = 0; i < (n + 1) * CBrimlow32Doc::kProfilePoints; ++i) {
        // 977 does not divide the 3241 points of a scan, so neighbouring scans differ and a
        // shifted one is noticed. Halves are exact in a float.
        doc.m_3dSet[i] = static_cast<float>(i % 977) * 0.5f;
    }
    for (int k = 0; k <= n; ++k) {
        // Runs from -1 to n - 1, which makes the last scan's peak the largest.
        doc.m_scanNoisePeaks[k] = static_cast<float>(k) - 1.0f;
    }
}

class BrimlowDocData : public ::testing::Test {
protected:
    BrimlowDocData() { InstallStringTable(); }

    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
};

} // namespace

TEST(ScanSettings, DefaultRecordIsByteExact)
{
    const char* const expectedHex = "00000000000000000000000001000000"
                                    "00000000010000000a00000000000000"
                                    "00000000000000000000000001000000"
                                    "000000000000803f6d57000000000000"
                                    "000000000000000000000000ffffffff"
                                    "00000000ffffffff0000204200c0a344"
                                    "00000000000000000000000000000000"
                                    "0000000000000000";
    unsigned char expected[CScanSettings::kSize];
    for (std::size_t i = 0; i < CScanSettings::kSize; ++i) {
        // Two hex digits make one byte, so digit pair i starts at 2 * i.
        expected[i] = static_cast<unsigned char>(std::stoi(std::string(expectedHex + 2 * i, 2), nullptr, 16));
    }
    unsigned char bytes[CScanSettings::kSize];
    CScanSettings().Encode(bytes);
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
    EXPECT_EQ(Crc16(bytes, CScanSettings::kSize), 0xC02F);
}

TEST(ScanSettings, AShortRecordUpdatesItsLeadingFieldsAndALongOneIsCut)
{
    CScanSettings stored;
    stored.gain = 20;
    stored.azimuthScans = 50;
    stored.wavelength = 1550.0f;
    unsigned char bytes[130] = {};
    stored.Encode(reinterpret_cast<unsigned char(&)[CScanSettings::kSize]>(bytes));
    // Fills all twelve bytes of the unit field. The load has to keep the last one for the
    // terminator, so "ABCDEFGHIJKL" comes back without its L.
    std::memcpy(bytes + 56, "ABCDEFGHIJKL", 12); // unit text without its terminator

    // 28 bytes reach the gain and the scan count but not the wavelength or the unit, which keep
    // the values they had: 850 and the default "mW". 130 bytes are ten more than the settings
    // hold, and the excess is dropped.
    for (const std::uint16_t length : {std::uint16_t{28}, std::uint16_t{130}}) {
        CMemFile file;
        CArchive out(&file, CArchive::store);
        CRecordArchive w{kDataKind, &out};
        WriteRecord(&w, bytes, length);
        out.Close();
        CMemFile in(file.Bytes());
        CArchive archive(&in, CArchive::load);
        CRecordArchive r{kDataKind, &archive};

        CScanSettings current;
        current.wavelength = 850.0f;
        ASSERT_TRUE(current.Load(&r));
        EXPECT_EQ(current.gain, 20);
        EXPECT_EQ(current.azimuthScans, 50);
        EXPECT_EQ(current.wavelength, length == 28 ? 850.0f : 1550.0f) << length;
        EXPECT_STREQ(current.referenceUnit, length == 28 ? "mW" : "ABCDEFGHIJK");
    }
}

TEST_F(BrimlowDocData, RecordsRoundTripForEveryAzimuthScanCount)
{
    // The size is 132 bytes of document header and settings, then 2 axis profiles, n + 1 scans and
    // the noise peaks. For n = 10: 132 + 13 * 12970 + 6 + 11 * 4 = 168792.
    const std::pair<std::uint16_t, std::size_t> sizes[] = {
        {10, 168792}, {20, 298532}, {50, 687752}, {100, 1336452}, {200, 2633852}};
    for (const auto& [n, size] : sizes) {
        CBrimlow32Doc source;
        FillMeasurement(source, n);
        source.SetModifiedFlag(TRUE);
        const std::vector<char> bytes = Saved(source, kDataKind);
        EXPECT_EQ(bytes.size(), size) << n;
        EXPECT_FALSE(source.IsModified());

        CBrimlow32Doc target;
        // Set beforehand so that the check after the load proves the flag was cleared, not just
        // never set.
        target.SetModifiedFlag(TRUE);
        ASSERT_EQ(Loaded(target, bytes, kDataKind), 1) << n;
        EXPECT_EQ(target.AzimuthScanCount(), n);
        EXPECT_EQ(target.m_phi[1], -60.0f);
        EXPECT_FALSE(target.IsModified());
        EXPECT_EQ(target.m_reinitRequest, 1u);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_EQ(target.m_pointCount[axis], CBrimlow32Doc::kProfilePoints);
            EXPECT_EQ(std::memcmp(target.m_profile[axis].get(), source.m_profile[axis].get(),
                                  CBrimlow32Doc::kProfileBytes),
                      0);
        }
        EXPECT_EQ(std::memcmp(target.m_3dSet.get(), source.m_3dSet.get(),
                              (n + 1) * CBrimlow32Doc::kProfileBytes),
                  0);
        EXPECT_EQ(target.m_scanNoisePeaks[n], n - 1.0f);
        EXPECT_EQ(target.m_maxScanNoisePeak, n - 1.0f);
        EXPECT_EQ(Saved(target, kDataKind), bytes) << "a loaded document saves the same records";
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BrimlowDocData, AConfigurationFileHoldsTheSettingsOnly)
{
    CBrimlow32Doc source;
    FillMeasurement(source, 20);
    source.m_settings.units = 2;
    source.SetModifiedFlag(TRUE);
    const std::vector<char> bytes = Saved(source, kConfigurationKind);
    EXPECT_EQ(bytes.size(), 6u + 6u + CScanSettings::kSize);
    // The measurement is not in a configuration file, so saving one must not mark the document as
    // saved.
    EXPECT_TRUE(source.IsModified());

    CBrimlow32Doc target;
    std::vector<char> rest;
    ASSERT_EQ(Loaded(target, bytes, kConfigurationKind, &rest), 1);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(target.AzimuthScanCount(), 20);
    // The source had units 2 and the 3D flag 1; neither comes over from a configuration file.
    EXPECT_EQ(target.m_settings.units, 0);
    EXPECT_EQ(target.m_settings.has3DData, 0u);
    EXPECT_EQ(target.m_reinitRequest, 1u);
}

TEST_F(BrimlowDocData, AnAzimuthScanCountOutsideTheFiveValuesIsADamagedFile)
{
    for (const std::uint16_t n : {std::uint16_t{0}, std::uint16_t{7}, std::uint16_t{65535}}) {
        CBrimlow32Doc source;
        FillMeasurement(source, 10);
        std::vector<char> bytes = Saved(source, kDataKind);
        CScanSettings bad = source.m_settings;
        bad.azimuthScans = n;
        unsigned char record[CScanSettings::kSize];
        bad.Encode(record);
        // The checksum is computed again for the changed settings, so the load fails because of
        // the scan count and not because of a damaged record.
        const std::uint16_t crc = Crc16(record, CScanSettings::kSize);
        // The settings follow two six-byte headers, at offset 12; their checksum is in the two
        // bytes before, low byte first.
        std::memcpy(bytes.data() + 12, record, sizeof record);
        bytes[10] = static_cast<char>(crc & 0xFF);
        bytes[11] = static_cast<char>(crc >> 8);

        CBrimlow32Doc target;
        target.m_settings.gain = 3;
        EXPECT_EQ(Loaded(target, bytes, kDataKind), 0) << n;
        // The count is checked before the loaded settings replace the current ones, so a refused
        // file changes neither value.
        EXPECT_EQ(target.AzimuthScanCount(), 10);
        EXPECT_EQ(target.m_settings.gain, 3) << "the document keeps its settings";
    }
}

TEST_F(BrimlowDocData, DamageAfterTheSettingsFailsTheLoad)
{
    CBrimlow32Doc source;
    FillMeasurement(source, 10);
    const std::vector<char> bytes = Saved(source, kDataKind);

    // A file cut inside the 3D set: 0, no further box.
    CBrimlow32Doc cut;
    // Five profile records remain: the two axes and the first three of the set's eleven scans.
    EXPECT_EQ(Loaded(cut, std::vector<char>(bytes.begin(), bytes.begin() + 132 + 5 * kProfileRecord), kDataKind), 0);
    EXPECT_TRUE(boxes.shown.empty());

    // A damaged axis profile: the box is shown here, the rest still loads, and the result says so.
    std::vector<char> flipped = bytes;
    // Flips one bit in the payload of axis 0, past the 132 leading bytes and the profile's own
    // header, so its checksum no longer matches.
    flipped[132 + 6 + 100] ^= 0x40;
    CBrimlow32Doc damaged;
    EXPECT_EQ(Loaded(damaged, flipped, kDataKind), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not read file");
    EXPECT_EQ(boxes.shown[0].caption, "File Error");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(damaged.m_3dSet[5], source.m_3dSet[5]);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(damaged.m_rawCount[axis], 0) << "no profile is left to pass for a raw scan, axis " << axis;
    }
}

// A load writes the 3D set over whatever its array held before (an array a closed document left
// behind is taken again): a short profile record still leaves the rest of its profile zero, and a
// load that fails inside the set leaves nothing of the earlier content behind.
TEST_F(BrimlowDocData, AShortOrMissingProfileOfTheSetLoadsAsZeros)
{
    // Sets this large go back on the shelf of released arrays when their document closes.
    constexpr std::uint16_t kScans = 100;
    constexpr int kShortBytes = 100;
    constexpr std::size_t kSetStart = 132 + 2 * kProfileRecord;
    CBrimlow32Doc source;
    FillMeasurement(source, kScans);
    const std::vector<char> bytes = Saved(source, kDataKind);
    // Keeps the file up to the end of scan 2; scan 3 is then written again as a short record.
    std::vector<char> shortened(bytes.begin(), bytes.begin() + kSetStart + 3 * kProfileRecord);
    // The third and fourth bytes are the payload length, low byte first. Only these four bytes are
    // copied from the array; the checksum of the shortened payload is appended after them.
    const unsigned char header[6] = {RECORD_DATA, 0, kShortBytes, 0, 0, 0};
    const std::uint16_t crc = Crc16(bytes.data() + kSetStart + 3 * kProfileRecord + 6, kShortBytes);
    shortened.insert(shortened.end(), header, header + 4);
    shortened.push_back(static_cast<char>(crc & 0xFF));
    shortened.push_back(static_cast<char>(crc >> 8));
    const auto profile3 = bytes.begin() + kSetStart + 3 * kProfileRecord + 6;
    shortened.insert(shortened.end(), profile3, profile3 + kShortBytes);
    // Skips the rest of the full scan 3, so that scan 4 follows the short record directly.
    shortened.insert(shortened.end(), profile3 + CBrimlow32Doc::kProfileBytes, bytes.end());

    constexpr std::size_t kSetBytes = (kScans + 1) * CBrimlow32Doc::kProfileBytes;
    const auto set = [](const CBrimlow32Doc& doc) { return reinterpret_cast<const char*>(doc.m_3dSet.get()); };
    // Closes a document whose set is filled with 7.0. If the next load takes over that array, any
    // part it fails to write or clear shows up as sevens.
    const auto leaveASetBehind = [] {
        CBrimlow32Doc earlier;
        FillMeasurement(earlier, kScans);
        std::fill(earlier.m_3dSet.get(), earlier.m_3dSet.get() + (kScans + 1) * CBrimlow32Doc::kProfilePoints, 7.0f);
    };
    leaveASetBehind();
    CBrimlow32Doc target;
    ASSERT_EQ(Loaded(target, shortened, kDataKind), 1);
    std::vector<char> expected(set(source), set(source) + kSetBytes);
    // Of scan 3 the first 100 bytes, 25 floats, are expected from the source and the rest as
    // zeros.
    std::fill(expected.begin() + 3 * CBrimlow32Doc::kProfileBytes + kShortBytes,
              expected.begin() + 4 * CBrimlow32Doc::kProfileBytes, 0);
    EXPECT_EQ(std::vector<char>(set(target), set(target) + kSetBytes), expected);

    // Needed a second time, because target is still alive and may be holding the array released
    // before.
    leaveASetBehind();
    CBrimlow32Doc cut;
    ASSERT_EQ(Loaded(cut, std::vector<char>(bytes.begin(), bytes.begin() + kSetStart + 5 * kProfileRecord), kDataKind),
              0);
    // Scans 0 to 4 were read before the file ended; the other 96 must be zero although the load
    // failed.
    expected.assign(set(source), set(source) + 5 * CBrimlow32Doc::kProfileBytes);
    expected.resize(kSetBytes, 0);
    EXPECT_EQ(std::vector<char>(set(cut), set(cut) + kSetBytes), expected);
}

TEST_F(BrimlowDocData, AnOlderFileHasNoPerScanNoisePeaks)
{
    CBrimlow32Doc source;
    FillMeasurement(source, 10);
    std::vector<char> bytes = Saved(source, kDataKind);
    // Takes off the last record, the noise peaks: a header and 11 floats, 50 bytes.
    bytes.resize(bytes.size() - (6 + 11 * 4));
    // Stands for what a view wrote after the document. It has to be left unread, or the next
    // reader would start in the wrong place.
    const char nextView[] = {4, 0, char(0xFF), char(0xFF), char(0xFF), char(0xFF)};
    bytes.insert(bytes.end(), nextView, nextView + 6);

    frame.fileVersion = 0x00010004; // (4, 0, 1)
    CBrimlow32Doc target;
    target.m_settings.gain3D = 99;
    std::vector<char> rest;
    ASSERT_EQ(Loaded(target, bytes, kDataKind, &rest), 1);
    EXPECT_EQ(rest, std::vector<char>(nextView, nextView + 6));
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(target.m_scanNoisePeaks[k], 2.5f);
    }
    // Without the record, each scan takes the axis-0 noise peak of the settings, 2.5, and the 3D
    // gain takes the ordinary gain, 12.
    EXPECT_EQ(target.m_maxScanNoisePeak, 2.5f);
    EXPECT_EQ(target.m_settings.gain3D, 12);
}

TEST_F(BrimlowDocData, PerScanNoisePeaksAreReadFromVersionFourZeroTwoOn)
{
    CBrimlow32Doc source;
    FillMeasurement(source, 10);
    const std::vector<char> bytes = Saved(source, kDataKind);
    // The version's bytes from the lowest: (4, 0, 2) is 0x00020004.
    const std::pair<DWORD, bool> versions[] = {{0x00020004, true},  {0x00000104, true}, {0x00000005, true},
                                               {0x00010004, false}, {0x00FF0003, false}};
    // Versions compare byte by byte from the lowest, not as whole numbers: 0x00000005 is (5, 0, 0)
    // and newer than (4, 0, 2) though the number is smaller, while 0x00FF0003 is (3, 0, 255) and
    // older though it is larger.
    for (const auto& [version, hasRecord] : versions) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        frame.fileVersion = version;
        CBrimlow32Doc target;
        std::vector<char> rest;
        ASSERT_EQ(Loaded(target, bytes, kDataKind, &rest), 1);
        // The bytes hold the record in all five cases, so an older version leaves it behind as
        // unread rest.
        EXPECT_EQ(rest.empty(), hasRecord) << "the record is read only by the versions that hold it";
        EXPECT_EQ(target.m_scanNoisePeaks[10], hasRecord ? 9.0f : 2.5f);
    }
}

TEST_F(BrimlowDocData, TheGainPaneNamesTheGainShown)
{
    CBrimlow32Doc doc;
    doc.m_settings.gain = 12;
    doc.m_settings.gain3D = 34;
    struct Case {
        std::uint32_t mfdMode;
        std::uint32_t replayMode;
        std::uint32_t crossSectionMode;
        const char* pane;
    };
    // Either replay or cross-section mode selects the 3D gain, 34 instead of 12; the MFD prefix
    // depends on mfdMode alone.
    const Case cases[] = {
        {0, 0, 0, "Gain 12 dB"},     {0, 1, 0, "3D Gain 34 dB"},     {0, 0, 1, "3D Gain 34 dB"},
        {1, 0, 0, "MFD Gain 12 dB"}, {1, 1, 0, "MFD 3D Gain 34 dB"}, {1, 0, 1, "MFD 3D Gain 34 dB"},
    };
    for (const Case& c : cases) {
        doc.m_settings.mfdMode = c.mfdMode;
        doc.m_replayMode = c.replayMode;
        doc.m_crossSectionMode = c.crossSectionMode;
        doc.UpdateStatusBar();
        EXPECT_EQ(frame.panes[1], c.pane);
    }
}

TEST_F(BrimlowDocData, SettingsThatRoundToZeroShowNoSign)
{
    CBrimlow32Doc doc;
    // Plain formatting with one decimal would print -0.01 as "-0.0", so the sign has to go once
    // the value rounds to zero.
    doc.m_settings.wavelength = -0.01f;
    doc.m_settings.angularLimit = -0.001f;
    doc.UpdateStatusBar();
    EXPECT_EQ(frame.panes[2], "0.0 nm");
    EXPECT_EQ(frame.panes[3], "\u00B1Angular Limit: 0.00\u00B0");
}

TEST_F(BrimlowDocData, AFailedWriteEndsTheSaveAndKeepsTheModifiedFlag)
{
    CBrimlow32Doc doc;
    doc.SetModifiedFlag(TRUE);
    TemporaryFolder folder;
    FailingFileCalls files;
    // Only writing fails: the file still opens, and the error first appears while the records are
    // being saved.
    files.writeError = ENOSPC;
    CFile full;
    ASSERT_TRUE(full.Open(folder.Path() + "/full.kvd", CFile::modeCreate | CFile::modeWrite));
    CArchive archive(&full, CArchive::store);
    CRecordArchive ar{kDataKind, &archive};
    EXPECT_FALSE(doc.SaveData(&ar));
    EXPECT_TRUE(doc.IsModified());
    // Abort closes the archive without raising an error; Close would try to flush to the failing
    // file.
    archive.Abort();
}

TEST_F(BrimlowDocData, AnglesAndPhi)
{
    CBrimlow32Doc doc;
    std::uint32_t bits;
    // The bits are compared to pin the end angles exactly: they are the floats nearest to -pi/2
    // and pi/2. In between the step is pi / 3240, so point 1 is -1.5707963 + 0.0009696 =
    // -1.5698267.
    std::memcpy(&bits, &doc.m_theta[0], 4);
    EXPECT_EQ(bits, 0xBFC90FDBu);
    std::memcpy(&bits, &doc.m_theta[3240], 4);
    EXPECT_EQ(bits, 0x3FC90FDBu);
    EXPECT_EQ(doc.m_theta[1620], 0.0f);
    EXPECT_FLOAT_EQ(doc.m_theta[1], -1.5698267f);

    // Axis 1 is perpendicular to axis 0 and stays within -90 to 90: an angle above 0 loses 90
    // degrees, 45 giving -45, while others gain 90, -30 giving 60. Zero belongs to the second
    // group and gives 90.
    const std::pair<float, float> phis[] = {{0.0f, 90.0f}, {45.0f, -45.0f}, {-30.0f, 60.0f}, {90.0f, 0.0f}};
    for (const auto& [phi, axis1] : phis) {
        doc.SetPhi(phi);
        EXPECT_EQ(doc.m_phi[0], phi);
        EXPECT_EQ(doc.m_phi[1], axis1);
    }
}

TEST_F(BrimlowDocData, OnlyANewDocumentCallsTheSceneGlueHook)
{
    struct HookCounter : CBrimlow32Doc {
        // Counts the calls without running the base hook; a load must leave the count at 0 and a
        // new document must raise it to 1.
        void IvfOnNewDocument() override { ++calls; }
        int calls = 0;
    };
    CBrimlow32Doc source;
    FillMeasurement(source, 10);
    HookCounter loaded;
    ASSERT_EQ(Loaded(loaded, Saved(source, kDataKind), kDataKind), 1);
    EXPECT_EQ(loaded.calls, 0);
    HookCounter fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    EXPECT_EQ(fresh.calls, 1);
}

TEST_F(BrimlowDocData, NewDocumentStatusBarAndResetViews)
{
    // Allocated with new because the document deletes itself in OnCloseDocument, so it must not be
    // used after that call.
    auto* doc = new CBrimlow32Doc;
    EXPECT_EQ(frame.panes[1], "Gain 0 dB");
    EXPECT_EQ(frame.panes[2], "1310.0 nm");
    EXPECT_EQ(frame.panes[3], "\u00B1Angular Limit: 40.00\u00B0");
    EXPECT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(frame.GetWindowText(), "Tessarine Viewer - Untitled");

    struct Recorder : CView {
        Recorder(std::vector<LPARAM>& h) : hints(h) { CreateWindowHandle(); }
        void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
        std::vector<LPARAM>& hints;
    };
    std::vector<LPARAM> hints;
    doc->AddView(new Recorder(hints));
    // The first reset is declined and the second confirmed, so two boxes appear but the view gets
    // a single update.
    boxes.answers = {IDNO, IDYES};
    doc->OnResetViews();
    doc->OnResetViews();
    EXPECT_EQ(hints, std::vector<LPARAM>{MAKELONG(UM_PARAMETERS_CHANGED, 0)});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].caption, "Procedure warning");
    EXPECT_EQ(boxes.shown[0].style, MB_YESNO | MB_ICONSTOP);

    // Closing passes this path to the main frame, which the test then finds in savedPaths.
    doc->SetPathName("/data/run.kvd");
    doc->OnCloseDocument();
    EXPECT_EQ(frame.savedPaths, std::vector<std::string>{"/data/run.kvd"});
    EXPECT_EQ(frame.panes, (std::map<int, std::string>{{1, ""}, {2, ""}, {3, ""}}))
        << "no pane shows the settings of a closed document";
}
