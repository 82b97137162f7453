// The File menu's commands on an open workspace: Open over open windows, Save As in each file
// type, Print to a PDF file.
#include "acceptance/DataOnScreen.h"
#include "acceptance/PdfPictures.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "acceptance/WorkspaceRecords.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Head(const std::string& path, std::size_t length)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(length, '\0');
    file.read(text.data(), static_cast<std::streamsize>(length));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

class FileOpenOverOpenWindows : public ::testing::TestWithParam<ViewKind> {};

TEST_P(FileOpenOverOpenWindows, ShowsTheFilesWindowsInstead)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, {GetParam()});
    session.Expect(ProgramSession::Answer::File(TAV_SAMPLE));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(KindsShown(session), std::vector<std::string>{"Rectangular"});
    ExpectDrawn(session, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileOpenOverOpenWindows, ::testing::ValuesIn(kViewKinds), ViewKindName());

// The published-layout workspace the exports are made of: a profile, the power, the beam
// statistics and a note, two by two.
std::string ComposedWorkspace(const std::string& folder)
{
    PublishedWorkspace workspace;
    workspace.Add(KindNamed("Rectangular"), {0, 0, 420, 360});
    workspace.Add(KindNamed("Power"), {420, 0, 840, 360});
    workspace.Add(KindNamed("BeamStatistics"), {0, 360, 420, 720});
    workspace.Add(KindNamed("Notes"), {420, 360, 840, 720});
    const std::string path = folder + "/composed.kvd";
    EXPECT_TRUE(workspace.Save(path)) << path;
    return path;
}

std::string ExpectedFile(const std::string& name)
{
    return std::string(TAV_EXPECTED_FILES) + "/" + name;
}

// Numbers within this of the expected ones, relative to the larger (or absolute below 1).
constexpr double kNumberTolerance = 1e-4;

bool NumbersAgree(double saved, double expected)
{
    return std::fabs(saved - expected) <= kNumberTolerance * std::max({1.0, std::fabs(saved), std::fabs(expected)});
}

// Little-endian 16-bit counts and 32-bit floats, as the 3D data file lays them out.
void ExpectSame3dData(const std::string& path, const std::string& expectedPath)
{
    const std::string saved = Head(path, 1 << 24);
    const std::string expected = Head(expectedPath, 1 << 24);
    ASSERT_EQ(saved.size(), expected.size());
    ASSERT_EQ(saved.substr(0, 4), expected.substr(0, 4)) << "the scan and point counts";
    int differing = 0;
    for (std::size_t at = 4; at + 4 <= saved.size(); at += 4) {
        float a = 0.0F;
        float b = 0.0F;
        std::memcpy(&a, saved.data() + at, 4);
        std::memcpy(&b, expected.data() + at, 4);
        if (!NumbersAgree(a, b) && ++differing <= 5) {
            ADD_FAILURE() << "at byte " << at << ": " << a << " where " << b << " was expected";
        }
    }
    EXPECT_EQ(differing, 0);
}

// Line by line: the words alike, the numbers within the tolerance.
void ExpectSameText(const std::string& path, const std::string& expectedPath)
{
    std::ifstream saved(path, std::ios::binary);
    std::ifstream expected(expectedPath, std::ios::binary);
    std::string savedLine;
    std::string expectedLine;
    int line = 0;
    while (std::getline(expected, expectedLine)) {
        ++line;
        ASSERT_TRUE(std::getline(saved, savedLine)) << "the file ends before line " << line;
        std::istringstream savedWords(savedLine);
        std::istringstream expectedWords(expectedLine);
        std::string savedWord;
        std::string expectedWord;
        while (expectedWords >> expectedWord) {
            ASSERT_TRUE(savedWords >> savedWord) << "line " << line << ": " << savedLine;
            char* savedEnd = nullptr;
            char* expectedEnd = nullptr;
            const double savedNumber = std::strtod(savedWord.c_str(), &savedEnd);
            const double expectedNumber = std::strtod(expectedWord.c_str(), &expectedEnd);
            const bool numbers = *savedEnd == '\0' && *expectedEnd == '\0' && !expectedWord.empty();
            EXPECT_TRUE(numbers ? NumbersAgree(savedNumber, expectedNumber) : savedWord == expectedWord)
                << "line " << line << ": " << savedLine << "\nexpected: " << expectedLine;
        }
        EXPECT_FALSE(savedWords >> savedWord) << "line " << line << " goes on: " << savedLine;
    }
    EXPECT_FALSE(std::getline(saved, savedLine)) << "more lines than expected: " << savedLine;
}

// A share of differing pixels that text drawn in another font's strokes stays under; a picture
// without a window's curve, values or text is well above it.
constexpr double kPictureTolerance = 0.005;

void ExpectSamePicture(const std::string& path, const std::string& expectedPath)
{
    const QImage saved = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(QString::fromStdString(expectedPath)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(saved.isNull()) << path;
    ASSERT_EQ(saved.size(), expected.size());
    long differing = 0;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            differing += saved.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_LT(static_cast<double>(differing) / (saved.width() * saved.height()), kPictureTolerance)
        << differing << " pixels differ";
}

struct ExportType {
    const char* name;
    const char* fileType;
    const char* extension;
    // The expected file's: a bitmap is kept as the same picture in PNG.
    const char* expectedExtension;
    std::function<void(const std::string& path, const std::string& expectedPath)> expectSame;
};

std::ostream& operator<<(std::ostream& out, const ExportType& type)
{
    return out << type.name;
}

class SaveAsExport : public ::testing::TestWithParam<ExportType> {};

TEST_P(SaveAsExport, WritesWhatTheExpectedFileHolds)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({ComposedWorkspace(session.Folder())}));
    ASSERT_EQ(session.Windows().size(), 4u);
    for (std::size_t i = 0; i < session.Windows().size(); ++i) {
        ExpectDrawn(session, i);
    }
    const std::string name = std::string("composed.") + GetParam().extension;
    const std::string path = session.PathOf(name);
    session.Expect(ProgramSession::Answer::File(path, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return fs::exists(path) && fs::file_size(path) > 0; })) << path;
    GetParam().expectSame(path, ExpectedFile(std::string("composed.") + GetParam().expectedExtension));
}

INSTANTIATE_TEST_SUITE_P(Types, SaveAsExport,
                         ::testing::Values(ExportType{"ThreeDData", "3D Data", "prw", "prw", ExpectSame3dData},
                                           ExportType{"Ascii", "ASCII", "asc", "asc", ExpectSameText},
                                           ExportType{"Bitmap", "Bitmap", "bmp", "png", ExpectSamePicture}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WorkspaceType {
    const char* name;
    const char* fileType;
    const char* extension;
    // The file keeps the measurement, so the reopened windows show it and, saved again, the file
    // is the same; a configuration reopens without its 3D data.
    bool holdsData;
};

std::ostream& operator<<(std::ostream& out, const WorkspaceType& type)
{
    return out << type.name;
}

class SaveAsWorkspace : public ::testing::TestWithParam<WorkspaceType> {};

// The Rectangular window's settings in the composed workspace: after the frame placement, the
// measurement with its 20 azimuth scans and the window's placement.
constexpr std::size_t kRectangularSettings = 27;
constexpr std::size_t kPointCountAt = 16;

// Every record of the workspace the program wrote holds what the composed one does, but for the
// Rectangular window's point count, which the program takes from the document: none without an
// instrument.
void ExpectSameRecords(const std::string& path, const std::string& composedPath)
{
    const WorkspaceRecords saved(path);
    WorkspaceRecords composed(composedPath);
    composed.PutField(kRectangularSettings, kPointCountAt, 0, 2);
    ASSERT_EQ(saved.Count(), composed.Count());
    for (std::size_t i = 0; i < saved.Count(); ++i) {
        EXPECT_EQ(saved.Payload(i), composed.Payload(i)) << "record " << i;
    }
}

// Reopened, the document is the one saved: the same windows in the same places, and where the
// file keeps the measurement each shows its data and the document saved again is the same file.
TEST_P(SaveAsWorkspace, ReopensAsSaved)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({ComposedWorkspace(session.Folder())}));
    const auto before = session.Windows();
    const std::string path = session.PathOf(std::string("saved.") + GetParam().extension);
    session.Expect(ProgramSession::Answer::File(path, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    ASSERT_TRUE(session.Windows().empty());
    session.Expect(ProgramSession::Answer::File(path, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    const auto after = session.Windows();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].caption, before[i].caption);
        EXPECT_EQ(after[i].placement, before[i].placement) << after[i].caption;
        if (GetParam().holdsData) {
            ExpectDrawn(session, i);
        }
    }
    if (!GetParam().holdsData) {
        return;
    }
    const std::string again = session.PathOf(std::string("again.") + GetParam().extension);
    session.Expect(ProgramSession::Answer::File(again, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ExpectSameRecords(again, session.PathOf("composed.kvd"));
}

INSTANTIATE_TEST_SUITE_P(Types, SaveAsWorkspace,
                         ::testing::Values(WorkspaceType{"Data", "Data", "kvd", true},
                                           WorkspaceType{"Configuration", "Configuration", "cfg", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveAsBitmap, HoldsThePictureOfTheActiveWindow)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::string path = session.PathOf("saved.bmp");
    session.Expect(ProgramSession::Answer::File(path, "Bitmap"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    const QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(Pixels::DistinctColours(picture), 2);
}

TEST(Print, ToAPdfFilePrintsTheMainWindowAsItShows)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ASSERT_TRUE(session.WaitUntil([&] { return DataOnScreen::Missing(KindNamed("Rectangular"), session.GrabView(0),
                                                                     *session.Windows().at(0).view).empty(); }));
    const std::string path = session.PathOf("printed.pdf");
    session.Expect(ProgramSession::Answer::PrintToFile(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Print..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return fs::exists(path) && fs::file_size(path) > 1000; })) << path;
    EXPECT_EQ(Head(path, 5), "%PDF-");
    const QImage printed = LargestPdfPicture(path, session.PathOf("picture"));
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    const QRect area = MainClientArea(session);
    ASSERT_EQ(printed.size(), area.size()) << "the page holds no picture of the window";
    // A page without the window's curve, texts or frames differs in hundreds of blocks.
    const long apart = BlocksApart(printed, screen.copy(area).convertToFormat(QImage::Format_RGB32));
    EXPECT_LT(apart, printed.width() * printed.height() / 64 / 100) << apart << " blocks differ";
}

TEST(RecentFiles, FileOpenPutsTheFileFirstInTheFileMenuAndItOpensFromThere)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::string path = ComposedWorkspace(session.Folder());
    session.Expect(ProgramSession::Answer::File(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    const auto opened = session.Windows();
    ASSERT_EQ(opened.size(), 4u);
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    ASSERT_TRUE(session.Windows().empty());
    // A file of the working folder is named alone.
    ASSERT_TRUE(session.ChooseMenu({"File", "1 composed.kvd"})) << "not first among the recent files";
    const auto reopened = session.Windows();
    ASSERT_EQ(reopened.size(), opened.size());
    for (std::size_t i = 0; i < reopened.size(); ++i) {
        EXPECT_EQ(reopened[i].caption, opened[i].caption);
    }
}

// Where a file dialog starts: its folder and the name it proposes.
struct DialogStart {
    std::string folder;
    std::string name;
};

// Reads where the file dialog starts, then cancels it.
ProgramSession::Answer ReadStart(DialogStart& start)
{
    return {"read where the dialog starts", [&start](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (name == nullptr) {
                    return false;
                }
                start = {dialog->directory().absolutePath().toStdString(), name->text().toStdString()};
                dialog->reject();
                return true;
            }};
}

TEST(SaveAs, ProposesTheFileTheDocumentWasOpenedFromAndThenTheOneSavedTo)
{
    ProgramSession session;
    fs::copy_file(TAV_SAMPLE, session.PathOf("run.kvd"));
    ASSERT_TRUE(session.Start({"run.kvd"}));
    DialogStart start;
    session.Expect(ReadStart(start));
    session.PressKey("Ctrl+S");
    EXPECT_EQ(start.folder, session.Folder());
    EXPECT_EQ(start.name, "run.kvd");

    fs::create_directory(session.PathOf("saved"));
    SaveWorkspaceAs(session, session.PathOf("saved/next.kvd"));
    session.Expect(ReadStart(start));
    session.PressKey("Ctrl+S");
    EXPECT_EQ(start.folder, session.PathOf("saved"));
    EXPECT_EQ(start.name, "next.kvd");
    std::ostringstream profile;
    profile << std::ifstream(session.PathOf("config/Quorvane/Tessarine Viewer.ini")).rdbuf();
    EXPECT_NE(profile.str().find("=" + session.PathOf("saved/") + "\n"), std::string::npos) << profile.str();
}

// The folder last used is kept in the profile, so the first dialog after a start opens there.
TEST(FileDialogs, StartInTheFolderLastUsedBeforeTheStart)
{
    ProgramSession session;
    fs::create_directories(session.PathOf("config/Quorvane"));
    fs::create_directory(session.PathOf("elsewhere"));
    std::ofstream(session.PathOf("config/Quorvane/Tessarine Viewer.ini"))
        << "[File Dialogs]\nLast Folder=" << session.PathOf("elsewhere/") << "\n";
    DialogStart start;
    session.Expect(ReadStart(start));
    session.Start({});
    EXPECT_EQ(start.folder, session.PathOf("elsewhere"));
}

} // namespace
