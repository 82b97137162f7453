// The File menu's commands on an open workspace: Open over open windows, Save As in each file
// type, Print to a PDF file.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

struct SavedType {
    const char* name;
    const char* fileType;
    const char* extension;
    // Opened again by File Open with the same type.
    bool reopened;
};

std::ostream& operator<<(std::ostream& out, const SavedType& type)
{
    return out << type.name;
}

class SaveAsType : public ::testing::TestWithParam<SavedType> {};

TEST_P(SaveAsType, WritesTheFileAndWhatCanBeReopenedOpens)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::string path = session.PathOf(std::string("saved.") + GetParam().extension);
    session.Expect(ProgramSession::Answer::File(path, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_GT(fs::file_size(path), 0u);
    if (!GetParam().reopened) {
        return;
    }
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    session.Expect(ProgramSession::Answer::File(path, GetParam().fileType));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(KindsShown(session), std::vector<std::string>{"Rectangular"});
    ExpectDrawn(session, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, SaveAsType,
                         ::testing::Values(SavedType{"Data", "Data", "kvd", true},
                                           SavedType{"Configuration", "Configuration", "cfg", true},
                                           SavedType{"ThreeDData", "3D Data", "prw", false},
                                           SavedType{"Ascii", "ASCII", "asc", false},
                                           SavedType{"Bitmap", "Bitmap", "bmp", false}),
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

TEST(Print, ToAPdfFileWritesAPdf)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::string path = session.PathOf("printed.pdf");
    session.Expect(ProgramSession::Answer::PrintToFile(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Print..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return fs::exists(path) && fs::file_size(path) > 1000; })) << path;
    EXPECT_EQ(Head(path, 5), "%PDF-");
}

} // namespace
