/*
 * Saves workspaces to real files in a temporary folder, opens them again, and checks the bytes,
 * the views, the messages and what survives a failure. OpenMeasurement builds a document whose
 * views carry marks, and SaveWorkspace writes it. For damaged or unusual files, FileWithGroups
 * cuts a saved file after its document and appends hand-made view groups, and OpenedMarks writes
 * those bytes, opens them and reports the marks that came back. One frame and one message box
 * recorder serve a whole test, so the table tests reset between cases whatever they are about to
 * check.
 */
#include "resources/StringTable.h"
#include "shell/WorkspaceReader.h"
#include "shell/WorkspaceWriter.h"
#include "support/FakeMainFrame.h"
#include "support/FailingFileCalls.h"
#include "support/FakeWorkspaceFrame.h"
#include "support/FileSizeLimit.h"
#include "support/SampleMeasurement.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

// Header, frame group and the document of ten azimuth scans.
constexpr std::size_t kFileWithoutViews = 168872;
// Six bytes of type header, six of record header, then the record: 6 + 6 + 60 = 72 bytes for each
// view.
constexpr std::size_t kViewGroupSize = 6 + 6 + FakeWorkspaceView::kRecordSize;

// A file that cannot be opened gives an empty vector, not an error, so a missing file looks the
// same as an empty one.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output truncates, so a shorter case written under the same name keeps no tail of the
// longer one before it.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Low byte first: 51 becomes 33 00 in hex. The two bytes must already exist, since the vector is
// not grown.
void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// The low half goes first, so 0x00040004 is laid out as 04 00 04 00.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, static_cast<std::uint16_t>(value));
    PutU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A view group as the fake views write it: type header, then a 60-byte record marked by `mark`.
Bytes ViewGroup(std::uint16_t tag, unsigned char mark)
{
    unsigned char record[FakeWorkspaceView::kRecordSize] = {};
    record[0] = mark;
    Bytes group(kViewGroupSize, 0);
    PutU16(group, 0, tag);
    PutU16(group, 2, 0xFFFF);
    PutU16(group, 4, 0xFFFF);
    PutU16(group, 6, RECORD_DATA);
    PutU16(group, 8, FakeWorkspaceView::kRecordSize);
    // The checksum is taken with the mark already in the record; a record changed after this point
    // would no longer match it.
    PutU16(group, 10, Crc16(record, sizeof record));
    std::copy(std::begin(record), std::end(record), group.begin() + 12);
    return group;
}

class WorkspaceFile : public ::testing::Test {
protected:
    WorkspaceFile()
    {
        InstallStringTable();
    }

    // The active document: ten azimuth scans and one view per kind, each view's record marked
    // with its place.
    CTavDoc& OpenMeasurement(std::initializer_list<UINT> kinds)
    {
        auto* doc = static_cast<CBrimlow32Doc*>(frame.CreateNewDocument());
        FillSampleMeasurement(*doc, 10);
        // Marks start at 1, which leaves 0 for a view whose record nobody filled, such as the
        // default view expected in one case below.
        unsigned char mark = 1;
        for (const UINT kind : kinds) {
            (new FakeWorkspaceView(*doc, kind))->record[0] = mark++;
        }
        return *doc;
    }

    std::string PathOf(const std::string& name) const { return folder.Path() + "/" + name; }

    // A saved file with one Rectangular View, cut after the document and given these view groups.
    Bytes FileWithGroups(std::uint16_t count, const std::vector<Bytes>& groups)
    {
        OpenMeasurement({4});
        const std::string path = PathOf("base.kvd");
        // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(SaveWorkspace(frame, path.c_str()));
        // Closed so that the document used to make the file is not still in the frame when a test
        // opens the result.
        frame.CloseAllDocuments();
        Bytes bytes = ReadBytes(path);
        bytes.resize(kFileWithoutViews);
        // Offset 36 holds the number of view groups the header claims. It is set apart from the
        // groups given, so that a test can make the two disagree.
        PutU16(bytes, 36, count);
        for (const Bytes& group : groups) {
            bytes.insert(bytes.end(), group.begin(), group.end());
        }
        return bytes;
    }

    // Opens bytes written under this name; the marks of the views that were opened.
    std::vector<unsigned char> OpenedMarks(const Bytes& bytes, const std::string& name = "case.kvd")
    {
        const std::string path = PathOf(name);
        WriteBytes(path, bytes);
        std::vector<unsigned char> marks;
        // A refused file gives no marks. A file that opens has at least one view, the default one
        // if need be, so callers take an empty result as a refusal.
        if (OpenWorkspace(frame, path.c_str()) != nullptr) {
            for (FakeWorkspaceView* view : frame.Views()) {
                marks.push_back(view->record[0]);
            }
        }
        return marks;
    }

    std::vector<std::string> TextsShown() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // mainFrame is built from app, so app must be declared first. Members are destroyed in reverse
    // order, which takes frame down before the objects above it.
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame mainFrame{app};
    ScriptedMessageBox boxes;
    TemporaryFolder folder;
    FakeWorkspaceFrame frame;
};

} // namespace

TEST_F(WorkspaceFile, SavedAndOpenedAgainItIsByteIdenticalWithItsViewsInOrder)
{
    OpenMeasurement({4, 5, 23, 5});
    frame.placement[4] = 77;
    const std::string first = PathOf("first.kvd");
    const std::string second = PathOf("second.kvd");
    ASSERT_TRUE(SaveWorkspace(frame, first.c_str()));
    // With four views this is 168872 + 4 * 72 = 169160 bytes.
    EXPECT_EQ(ReadBytes(first).size(), kFileWithoutViews + 4 * kViewGroupSize);
    EXPECT_EQ(frame.preferencePaths, std::vector<std::string>{first});

    // Cleared so that the 77 checked below can only have come from the file.
    frame.placement = {};
    CDocument* opened = OpenWorkspace(frame, first.c_str());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(frame.documents.size(), 1u);
    EXPECT_EQ(frame.placement[4], 77);
    EXPECT_EQ(frame.recentFiles, std::vector<std::string>{first});
    std::vector<UINT> kinds;
    for (FakeWorkspaceView* view : frame.Views()) {
        kinds.push_back(view->kind);
    }
    EXPECT_EQ(kinds, (std::vector<UINT>{4, 5, 23, 5}));
    EXPECT_EQ(mainFrame.panes.size(), 3u);

    ASSERT_TRUE(SaveWorkspace(frame, second.c_str()));
    // Comparing whole files also catches a field that is lost or altered on the way through and
    // that no single check above looks at.
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WorkspaceFile, TheNameChoosesTheKindWrittenAndTheSignatureTheKindRead)
{
    struct Case {
        const char* name;
        const char* signature;
        std::uint32_t kindRead;
    };
    // The case of the extension makes no difference: b.KVD matches a.kvd in signature and kind.
    // The names e.txt, f and g.xqd show that other extensions, or none, share one outcome, kind
    // 14.
    const Case cases[] = {
        {"a.kvd", "KVD", 8},  {"b.KVD", "KVD", 8}, {"c.tzw", "QUORVANEKELVORY", 1}, {"d.qyc", "QYC", 16},
        {"e.txt", "", 14},    {"f", "", 14},       {"g.xqd", "", 14},               {"h.cfg", "CFG", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMeasurement({4});
        const std::string path = PathOf(c.name);
        ASSERT_TRUE(SaveWorkspace(frame, path.c_str()));
        frame.CloseAllDocuments();
        const Bytes bytes = ReadBytes(path);
        // The comparison stops at the first zero byte, so it also requires the signature to end
        // right after its last letter.
        EXPECT_STREQ(bytes.data(), c.signature);
        frame.kindsRead.clear();
        ASSERT_NE(OpenWorkspace(frame, path.c_str()), nullptr);
        EXPECT_EQ(frame.kindsRead, std::vector<std::uint32_t>{c.kindRead});
        frame.CloseAllDocuments();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WorkspaceFile, TheBackupFilesOwnNameIsWrittenAsADataFile)
{
    const fs::path previous = fs::current_path();
    // The name under test has no folder part, so the current folder decides where the file lands.
    // The save below uses EXPECT so that a failure still reaches the line that restores the
    // folder, which is shared by the whole process.
    fs::current_path(folder.Path());
    OpenMeasurement({4});
    EXPECT_TRUE(SaveWorkspace(frame, "BrimlowData.bak"));
    EXPECT_STREQ(ReadBytes(PathOf("BrimlowData.bak")).data(), "KVD");
    fs::current_path(previous);
}

TEST_F(WorkspaceFile, ViewGroupsAreReadByTheirTags)
{
    struct Case {
        const char* what;
        std::uint16_t count;
        std::vector<Bytes> groups;
        std::vector<unsigned char> marks;
        std::vector<std::string> texts;
    };
    Bytes unregisteredWithData = ViewGroup(3, 2);
    const Bytes extraGroup = ViewGroup(3, 9);
    // Skips the six-byte type header of the second group, so one header is followed by two
    // records, 72 + 66 = 138 bytes. The reader must pass both to find the next view.
    unregisteredWithData.insert(unregisteredWithData.end(), extraGroup.begin() + 6, extraGroup.end());
    Bytes typeHeaderOnly = ViewGroup(16, 0);
    typeHeaderOnly.resize(6);
    // The count limits how many groups are read. With an empty group and two views but a count of
    // 2, the empty group uses up one place and only mark 1 returns. The 60 zero bytes use up none,
    // so there a count of 2 still gives marks 1 and 2.
    const Case cases[] = {
        {"unregistered kind between two registered views", 3,
         {ViewGroup(4, 1), unregisteredWithData, ViewGroup(5, 3)}, {1, 3}, {}},
        {"more groups counted than the file holds", 5, {ViewGroup(4, 1), ViewGroup(5, 2)}, {1, 2},
         {"The file ends before all its windows were read.\n2 of 5 windows were restored."}},
        {"fewer groups counted than the file holds", 1, {ViewGroup(4, 1), ViewGroup(5, 2)}, {1}, {}},
        {"an empty group counts", 2, {typeHeaderOnly, ViewGroup(4, 1), ViewGroup(5, 2)}, {1}, {}},
        {"document type where a view is expected", 2, {ViewGroup(4, 1), ViewGroup(11, 2)}, {}, {"Could not read file"}},
        {"only unregistered kinds: the default view", 1, {ViewGroup(3, 1)}, {0}, {}},
        {"empty records of zero bytes between views", 2, {ViewGroup(4, 1), Bytes(60, 0), ViewGroup(5, 2)}, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        const Bytes bytes = FileWithGroups(c.count, c.groups);
        EXPECT_EQ(OpenedMarks(bytes), c.marks);
        EXPECT_EQ(TextsShown(), c.texts);
        // FileWithGroups has closed everything, so a refused file must leave the frame without any
        // document.
        EXPECT_EQ(frame.documents.size(), c.marks.empty() ? 0u : 1u);
        frame.CloseAllDocuments();
    }
}

TEST_F(WorkspaceFile, AZeroFilledTailIsPassedOverByItsRealContent)
{
    const std::string path = PathOf("tail.kvd");
    // Two groups are counted but only one is present, so the reader has to look for the second in
    // the zeros that follow.
    WriteBytes(path, FileWithGroups(2, {ViewGroup(4, 1)}));
    const auto size = static_cast<off_t>(fs::file_size(path));
    // Lengthens the file by 2 GiB of zeros without writing them. The shift is done in off_t
    // because 2 << 30 does not fit an int.
    ASSERT_EQ(::truncate(path.c_str(), size + (off_t{2} << 30)), 0);
    // Created only after the file is prepared, so that bytesRead reflects the opening alone.
    FailingFileCalls files;
    ASSERT_NE(OpenWorkspace(frame, path.c_str()), nullptr);
    EXPECT_EQ(frame.Views().size(), 1u);
    // Allows the real content plus 1 MiB, far below the 2 GiB that reading the whole tail would
    // take.
    EXPECT_LT(files.bytesRead, static_cast<std::size_t>(size) + (1u << 20));
}

TEST_F(WorkspaceFile, TheHeaderIsCheckedBeforeAnyDocumentIsTouched)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::deque<int> answers;
        std::vector<std::string> texts;
        bool opened;
    };
    const std::string versionQuestion = "File version is different than expected.\nWould you like to attempt to load it anyway?";
    // Damage is placed by offset: the signature field fills bytes 0 to 31, the version starts at
    // 32, the view count at 36 and the frame record at 40. Filling all 32 signature bytes leaves
    // no terminating zero. In the version the low half is 4 and the high half is the last number,
    // so 0x00020004 is (4,0,2), which opens without a question.
    const Case cases[] = {
        {"view count 51", [](Bytes& b) { PutU16(b, 36, 51); }, {}, {"Not a Quorvane File"}, false},
        {"view count 0", [](Bytes& b) { PutU16(b, 36, 0); }, {}, {"Not a Quorvane File"}, false},
        {"unknown signature", [](Bytes& b) { b[0] = 'X'; }, {}, {"Not a Quorvane File"}, false},
        {"signature filling the field", [](Bytes& b) { std::fill(b.begin(), b.begin() + 32, 'K'); }, {},
         {"Not a Quorvane File"}, false},
        {"shorter than a header", [](Bytes& b) { b.resize(39); }, {}, {"Not a Quorvane File"}, false},
        {"version (4,0,4) loaded", [](Bytes& b) { PutU32(b, 32, 0x00040004); }, {IDYES}, {versionQuestion}, true},
        {"version (4,0,4) declined", [](Bytes& b) { PutU32(b, 32, 0x00040004); }, {IDNO}, {versionQuestion}, false},
        {"version (4,0,2)", [](Bytes& b) { PutU32(b, 32, 0x00020004); }, {}, {}, true},
        {"no frame record", [](Bytes& b) { b[40] = 11; }, {}, {"Data file has become corrupted"}, false},
        {"no document record", [](Bytes& b) { b[80] = 9; }, {}, {"Data file has become corrupted"}, false},
        {"settings cut short", [](Bytes& b) { b.resize(150); }, {}, {"Could not read file"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, since damage edits the bytes in place, and before
        // OpenMeasurement, since FileWithGroups closes all documents.
        Bytes bytes = FileWithGroups(1, {ViewGroup(4, 1)});
        // Used below only by its address, because an opening that gets past the header may already
        // have closed this document.
        CTavDoc& before = OpenMeasurement({4});
        frame.placement[8] = 5;
        c.damage(bytes);
        boxes.shown.clear();
        boxes.answers = c.answers;
        frame.recentFiles.clear();
        const std::vector<unsigned char> marks = OpenedMarks(bytes);
        EXPECT_EQ(TextsShown(), c.texts);
        EXPECT_EQ(!marks.empty(), c.opened);
        if (!c.opened) {
            EXPECT_EQ(frame.placement[8], 5);
            // Two cases show the corrupted-file text, so the one that stops at the frame record is
            // told apart by its name. A missing document record or settings cut short come later,
            // and by then the earlier document is expected to be gone from the front.
            const bool headerRefused = c.texts.size() == 1 && (c.texts[0] == "Not a Quorvane File" || std::string(c.what) == "no frame record");
            EXPECT_EQ(!frame.documents.empty() && frame.documents.front() == &before, headerRefused || c.answers == std::deque<int>{IDNO});
        }
        // Declining the version question still puts the path among the recent files; the other
        // refusals do not.
        EXPECT_EQ(frame.recentFiles.size(), c.opened || c.answers == std::deque<int>{IDNO} ? 1u : 0u);
        frame.CloseAllDocuments();
    }
}

TEST_F(WorkspaceFile, AFailedSaveLeavesThePreviousFileAndTheDocument)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> cleanUp;
        std::vector<std::string> texts;
    };
    // Held outside the lambdas so that a fault set up by arrange lasts through the save until
    // cleanUp lifts it.
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<FailingFileCalls> files;
    const Case cases[] = {
        {"a view refuses to save", [&] { frame.saveViewResult = FALSE; }, [&] { frame.saveViewResult = TRUE; },
         {"Could not save file"}},
        {"the archive raises", [&] { frame.saveViewHook = [] { throw CArchiveException(CArchiveException::genericException); }; },
         [&] { frame.saveViewHook = nullptr; }, {"Failed to save document."}},
        {"the file may grow no more", [&] { limit = std::make_unique<FileSizeLimit>(); }, [&] { limit.reset(); },
         {"Unable to write to " + PathOf("kept.kvd") + ", the disk is full."}},
        {"the folder may not be written", [&] { files = std::make_unique<FailingFileCalls>(); files->openForWritingError = EACCES; },
         [&] { files.reset(); }, {"Unable to write to " + PathOf("kept.kvd") + ", it or its folder is read-only."}},
        {"the disk is read-only", [&] { files = std::make_unique<FailingFileCalls>(); files->openForWritingError = EROFS; },
         [&] { files.reset(); }, {"Unable to write to " + PathOf("kept.kvd") + ", the disk is read-only."}},
        {"no space is left", [&] { files = std::make_unique<FailingFileCalls>(); files->writeError = ENOSPC; },
         [&] { files.reset(); }, {"Unable to write to " + PathOf("kept.kvd") + ", the disk is full."}},
    };
    CTavDoc& doc = OpenMeasurement({4, 5});
    const std::string path = PathOf("kept.kvd");
    ASSERT_TRUE(SaveWorkspace(frame, path.c_str()));
    const Bytes previous = ReadBytes(path);
    // Changed after the first save, so a save that did overwrite the file would show up as
    // different bytes.
    static_cast<CBrimlow32Doc&>(doc).m_settings.gain = 33;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        c.arrange();
        const BOOL saved = SaveWorkspace(frame, path.c_str());
        // The fault is lifted before the checks, which read the file and list the folder
        // themselves.
        c.cleanUp();
        EXPECT_FALSE(saved);
        EXPECT_EQ(TextsShown(), c.texts);
        EXPECT_EQ(ReadBytes(path), previous);
        // The single entry is kept.kvd, so a failed save may leave no partial or temporary file
        // beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
        EXPECT_EQ(frame.GetActiveWorkspaceDocument(), &doc);
    }
}

TEST_F(WorkspaceFile, AViewThatCannotBeSavedLeavesThePreviousFile)
{
    CTavDoc& doc = OpenMeasurement({4});
    const std::string path = PathOf("kept.kvd");
    ASSERT_TRUE(SaveWorkspace(frame, path.c_str()));
    const Bytes previous = ReadBytes(path);
    new FakeWorkspaceView(doc, 5);
    // The first call only swaps in a hook that throws, so the save gets past one call and fails at
    // the next, with part of the work already done.
    frame.saveViewHook = [this] { frame.saveViewHook = [] { throw CFileException(CFileException::diskFull); }; };
    EXPECT_FALSE(SaveWorkspace(frame, path.c_str()));
    EXPECT_EQ(TextsShown(), std::vector<std::string>{"Unable to write to " + path + ", the disk is full."});
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(frame.GetActiveWorkspaceDocument(), &doc);
}

TEST_F(WorkspaceFile, WithoutAnActiveDocumentNothingIsWritten)
{
    EXPECT_FALSE(SaveWorkspace(frame, PathOf("none.kvd").c_str()));
    EXPECT_FALSE(ExportAllAscii(frame, PathOf("none.asc").c_str()));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // Having no document is not reported to the user; the FALSE result is the only sign.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WorkspaceFile, AnExportWhoseViewTextFailsLeavesNoFile)
{
    OpenMeasurement({4});
    const std::string path = PathOf("table.asc");
    EXPECT_TRUE(ExportAllAscii(frame, path.c_str()));
    EXPECT_TRUE(fs::exists(path));
    frame.viewTextResult = FALSE;
    EXPECT_FALSE(ExportAllAscii(frame, path.c_str()));
    // Unlike a failed save, a failed export does not keep the earlier file: the table written
    // successfully above is gone too.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(TextsShown(), std::vector<std::string>{"Could not save file"});

    boxes.shown.clear();
    // viewTextResult is still FALSE, so the missing folder adds a second cause of failure, yet one
    // message is expected.
    EXPECT_FALSE(ExportAllAscii(frame, PathOf("missing/table.asc").c_str()));
    EXPECT_EQ(TextsShown(), std::vector<std::string>{"Could not save file"}) << "one report for the whole export";
}

TEST_F(WorkspaceFile, TheSampleMeasurementOpensWithItsRectangularView)
{
    ASSERT_NE(OpenWorkspace(frame, TAV_SAMPLE), nullptr);
    auto* doc = static_cast<CBrimlow32Doc*>(frame.GetActiveWorkspaceDocument());
    EXPECT_EQ(doc->m_settings.azimuthScans, 50);
    EXPECT_TRUE(doc->IsPerpendicular());
    // The tolerances are absolute, so a peak value from 178 to 182 and an angle within 0.2 of zero
    // pass.
    EXPECT_NEAR(doc->GetPeakValue(0), 180.0f, 2.0f);
    EXPECT_NEAR(doc->GetPeakAngle(0), 0.0f, 0.2f);
    // The core is wider along the first axis, so its far field is narrower there.
    EXPECT_LT(doc->GetClipWidth(0, 135), doc->GetClipWidth(1, 135));
    ASSERT_EQ(frame.Views().size(), 1u);
    EXPECT_EQ(frame.Views()[0]->kind, 4u);
    EXPECT_TRUE(boxes.shown.empty());
}
