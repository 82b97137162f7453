// What the program says when a file cannot be read or written, and that it never waits on what
// is not a file.
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives the program paths it cannot read or write, and workspaces that end too early, and checks
// the message boxes it shows. Answers are queued before the start or menu command that raises the
// boxes, and the session records what each box said. Comparing the whole list of texts checks the
// wording, the order and the number of boxes at once.
std::vector<std::string> TextsOf(const std::vector<ProgramSession::SeenModal>& modals)
{
    std::vector<std::string> texts;
    for (const auto& modal : modals) {
        texts.push_back(modal.text);
    }
    return texts;
}

TEST(FileFailures, AFolderOnTheCommandLineIsNoFile)
{
    ProgramSession session;
    const std::string folder = session.PathOf("data.kvd");
    // The folder carries a workspace's extension, so its name alone does not tell it from a file.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    session.Expect(ProgramSession::Answer::Button("OK"));
    session.Start({folder});
    EXPECT_EQ(TextsOf(session.Modals()), std::vector<std::string>{"Unable to read from " + folder + ", it is not a file."});
}

// The test keeps the pipe open and filled, so that a program that read it would not wait.
TEST(FileFailures, APipeOnTheCommandLineIsNoFileAndIsNotWaitedOn)
{
    ProgramSession session;
    const std::string pipe = session.PathOf("pipe.kvd");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // On Linux, opening a pipe for both reading and writing succeeds without a reader, where a
    // non-blocking open for writing alone would fail. O_NONBLOCK also keeps the test itself from
    // hanging if the pipe is full.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string filler(8192, 'x');
    ASSERT_EQ(::write(writer, filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
    session.Expect(ProgramSession::Answer::Button("OK"));
    session.Start({pipe});
    EXPECT_EQ(TextsOf(session.Modals()), std::vector<std::string>{"Unable to read from " + pipe + ", it is not a file."});
    ::close(writer);
}

TEST(FileFailures, ABoxWithAVeryLongPathFitsOnTheScreen)
{
    ProgramSession session;
    std::string path = session.Folder();
    // Each round adds 61 characters, so the path ends between 4200 and 4260 before its extension,
    // beyond Linux's usual limit of 4096. Nothing is created on disk.
    while (path.size() < 4200) {
        path += "/" + std::string(60, 'd');
    }
    path += ".kvd";
    QRect box;
    QRect okButton;
    // The box has to be measured while it is open, so the handler notes its geometry before
    // handing over to the ordinary OK answer. With several buttons, the last one found would be
    // kept.
    session.Expect({"measure and OK", [&](QWidget& modal) {
                        box = modal.frameGeometry();
                        for (auto* button : modal.findChildren<QAbstractButton*>()) {
                            okButton = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                        }
                        return ProgramSession::Answer::Button("OK").act(modal);
                    }});
    session.Start({path});
    ASSERT_EQ(session.Modals().size(), 1u);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box.height(), screen.height()) << "box " << box.width() << "x" << box.height();
    // The button's place was taken in global coordinates, as the screen's is. Had no button been
    // found, the rectangle would be null and this would fail.
    EXPECT_TRUE(screen.contains(okButton)) << "OK at " << okButton.y();
    const std::string& text = session.Modals()[0].text;
    // Searching backwards from position 0 can match only at the very start, so this asks for a
    // prefix.
    EXPECT_EQ(text.rfind(session.Folder(), 0), 0u) << "the start of the path stays";
    EXPECT_NE(text.find("dddd.kvd\n"), std::string::npos) << "and its end";
}

TEST(FileFailures, ASaveThatCannotCreateItsFileIsReportedAsAWrite)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // Linux lets no one create ordinary files directly in /proc, not even root, so the save fails
    // whatever user runs the test.
    session.Expect(ProgramSession::Answer::File("/proc/scan.kvd", "Data"));
    session.Expect(ProgramSession::Answer::Button("OK"));
    EXPECT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    session.Settle();
    const auto& modals = session.Modals();
    ASSERT_GE(modals.size(), 2u);
    // The first modal is the file dialog, so the comparison starts at the second. The size check
    // above keeps `begin() + 1` within the list.
    EXPECT_EQ(TextsOf({modals.begin() + 1, modals.end()}),
              std::vector<std::string>{"Unable to write to /proc/scan.kvd, it or its folder is read-only."});
}

TEST(FileFailures, AFailedAsciiExportIsReportedOnce)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.Expect(ProgramSession::Answer::File("/proc/table.txt", "ASCII"));
    session.Expect(ProgramSession::Answer::Button("OK"));
    EXPECT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    session.Settle();
    const auto& modals = session.Modals();
    ASSERT_GE(modals.size(), 2u);
    // A second report, even with the same words, would make this list longer than one and fail.
    EXPECT_EQ(TextsOf({modals.begin() + 1, modals.end()}), std::vector<std::string>{"Could not save file"});
}

// A workspace of every kind cut short `keep` bytes past its first five windows. (A cut inside a
// window's records fails the open with its own message.)
std::string CutShortWorkspace(const std::string& folder, const std::function<std::uintmax_t(std::uintmax_t)>& keep)
{
    const std::vector<ViewKind> kinds(kViewKinds.begin(), kViewKinds.end());
    // The sixth window's size is the difference between workspaces of the first five and first six
    // kinds. This needs at least six kinds, and a layout in which each further window only adds
    // bytes at the end.
    const std::uintmax_t fiveWindows =
        std::filesystem::file_size(WrittenFromThePublishedLayout({kinds.begin(), kinds.begin() + 5}, folder, "five"));
    const std::uintmax_t sixWindows =
        std::filesystem::file_size(WrittenFromThePublishedLayout({kinds.begin(), kinds.begin() + 6}, folder, "six"));
    const std::string path = WrittenFromThePublishedLayout(kinds, folder, "cut");
    // If five windows took 1000 bytes and six took 1300, `keep` would be given 300, and a result
    // of 150 would cut the file at 1150.
    std::filesystem::resize_file(path, fiveWindows + keep(sixWindows - fiveWindows));
    return path;
}

struct CutRow {
    const char* name;
    // Bytes kept of the sixth window, of its size.
    std::function<std::uintmax_t(std::uintmax_t)> keep;
};

std::ostream& operator<<(std::ostream& out, const CutRow& row)
{
    return out << row.name;
}

class CutWorkspace : public ::testing::TestWithParam<CutRow> {};

TEST_P(CutWorkspace, OpensWhatItHoldsAndSaysHowManyWindowsCameBack)
{
    ProgramSession session;
    // The file is written into the session's folder before the start, and the OK is queued first
    // because opening it raises the box.
    const std::string path = CutShortWorkspace(session.Folder(), GetParam().keep);
    session.Expect(ProgramSession::Answer::Button("OK"));
    ASSERT_TRUE(session.Start({path}));
    const std::size_t shown = session.Windows().size();
    EXPECT_EQ(shown, 5u);
    // The total is the number of windows the uncut workspace was made with, not the number reached
    // before the end.
    EXPECT_EQ(TextsOf(session.Modals()),
              std::vector<std::string>{"The file ends before all its windows were read.\n" + std::to_string(shown) +
                                       " of " + std::to_string(kViewKinds.size()) + " windows were restored."});
}

INSTANTIATE_TEST_SUITE_P(
    Places, CutWorkspace,
    ::testing::Values(CutRow{"AtTheEndOfAWindow", [](std::uintmax_t) { return 0; }},
                      CutRow{"InATypeHeader", [](std::uintmax_t) { return 3; }},
                      CutRow{"InsideAWindowsRecords", [](std::uintmax_t size) { return size / 2; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
