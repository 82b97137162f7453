// Where windows stand and how a person reaches them: placements from files and the profile, the
// Window menu and its keys, Cascade, the status panes, and the profile writes of many closes.
#include "acceptance/LittleEndianBytes.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/WorkspaceRecords.h"
#include "document/RecordArchive.h"
#include "resources/CommandIds.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A record opens with six little-endian bytes: a two-byte tag, the two-byte payload length and a
// two-byte checksum that covers the payload alone.
constexpr std::size_t kRecordHeader = 6;
constexpr std::uint16_t kPlacementSize = 60;
// This offset and the next count from the start of the payload, not of the record. The rectangle's
// four sides take bytes 40 to 55, so both fields end inside the 60 bytes.
constexpr std::size_t kShowCmdOffset = 20;
constexpr std::size_t kNormalRectOffset = 40;
constexpr const char* kProfileName = "Tessarine Viewer.ini";

// Gives every view placement record of a workspace file this normal rectangle and show command,
// with its checksum made right, as a writer of the published layout may leave them. Answers how
// many records it changed.
int SetViewPlacements(const std::string& path, const std::int32_t (&rect)[4], std::uint32_t showCmd)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int changed = 0;
    // Tries every byte position instead of following the chain of records. The bound adds on the
    // left because subtracting from the size of a short or empty file would wrap round to a huge
    // unsigned number.
    for (std::size_t at = 0; at + kRecordHeader + kPlacementSize <= bytes.size(); ++at) {
        const std::size_t payload = at + kRecordHeader;
        // Tag and length alone could turn up by chance in other data, so the inner length of 44
        // and a matching checksum must agree before anything is overwritten. The checksum, the
        // costliest test, comes last.
        if (LittleEndianAt(bytes, at, 2) != RECORD_DATA || LittleEndianAt(bytes, at + 2, 2) != kPlacementSize ||
            LittleEndianAt(bytes, payload + 12, 4) != 44 ||
            LittleEndianAt(bytes, at + 4, 2) != Crc16(bytes.data() + payload, kPlacementSize)) {
            continue;
        }
        PutLittleEndian(bytes, payload + kShowCmdOffset, showCmd, 4);
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast keeps the bit pattern, so a negative side is stored in two's complement:
            // INT_MIN goes out as 00 00 00 80.
            PutLittleEndian(bytes, payload + kNormalRectOffset + 4 * i, static_cast<std::uint32_t>(rect[i]), 4);
        }
        // Has to follow the writes above, since the checksum is taken over the changed payload.
        PutLittleEndian(bytes, at + 4, Crc16(bytes.data() + payload, kPlacementSize), 2);
        ++changed;
    }
    // The length is unchanged, so no other record moves. The temporary stream closes at the end of
    // this statement, which puts the bytes in the file before a caller opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return changed;
}

// What the Restore button of a maximised window does (it sits in the menu bar then).
void Restore(ProgramSession& session, std::size_t index)
{
    // The view is a descendant of its MDI window, so the loop climbs the parents and stops at the
    // first QMdiSubWindow. An index out of range throws from at().
    for (QWidget* widget = session.Windows().at(index).view; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget)) {
            window->showNormal();
            break;
        }
    }
    session.Settle();
}

// The sides run left, top, right, bottom. The name becomes the suffix of the test's name, so it
// may hold only letters, digits and underscores.
struct FilePlacement {
    const char* name;
    std::int32_t rect[4];
    std::uint32_t showCmd;
};

class PlacementFromAFile : public ::testing::TestWithParam<FilePlacement> {};

TEST_P(PlacementFromAFile, IsBroughtInsideTheMdiArea)
{
    TemporaryFolder saved;
    const std::string path = SavedByTheProgram({kViewKinds[0], kViewKinds[1]}, saved.Path(), "placed");
    // Two views were saved, so two records must change. Any other count means the edit missed its
    // target, and the test would then run on an untouched placement.
    ASSERT_EQ(SetViewPlacements(path, GetParam().rect, GetParam().showCmd), 2);
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    ASSERT_EQ(session.Windows().size(), 2u);
    // A maximised window does not show its normal rectangle. Restoring it brings the extreme
    // values from the file into play, so the check below covers them too.
    if (GetParam().showCmd == 3) {
        Restore(session, 1);
        ASSERT_FALSE(session.Windows()[1].maximized);
    }
    ExpectEveryWindowInside(session);
}

// The extreme rectangle is 4294967295 wide, which does not fit a signed 32-bit integer, so code
// that computes right minus left in that type overflows.
INSTANTIATE_TEST_SUITE_P(Rectangles, PlacementFromAFile,
                         ::testing::Values(FilePlacement{"Huge", {0, 0, 16000, 16000}, 1},
                                           FilePlacement{"Extreme", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1},
                                           FilePlacement{"ExtremeMaximised", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rectangles that fit the MDI area of a main window of 1200 x 900 are kept as the file gives them.
TEST(PlacementFromAFileThatFits, IsKeptAsItStands)
{
    // The first two share the edge at x = 420 and the third overlaps both, so neither touching nor
    // overlapping is a reason to move a window. Entry i belongs to view kind i.
    const std::int32_t rects[][4] = {{0, 0, 420, 360}, {420, 0, 840, 360}, {200, 300, 700, 650}};
    PublishedWorkspace workspace;
    for (std::size_t i = 0; i < std::size(rects); ++i) {
        workspace.Add(kViewKinds[i], rects[i]);
    }
    TemporaryFolder written;
    const std::string path = written.Path() + "/side-by-side.kvd";
    ASSERT_TRUE(workspace.Save(path));
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), std::size(rects));
    for (std::size_t i = 0; i < std::size(rects); ++i) {
        const auto& rect = rects[i];
        // Windows are matched by kind, not by position, so the test does not depend on the order
        // in which they are listed. This needs a different kind for each rectangle.
        const auto at = std::find_if(windows.begin(), windows.end(), [&](const ProgramSession::ViewWindow& window) {
            return KindOf(window) == kViewKinds[i].name;
        });
        ASSERT_NE(at, windows.end()) << kViewKinds[i].name;
        // Right and bottom in the file are exclusive, while QRect built from two points includes
        // both. {420, 0, 840, 360} therefore ends at (839, 359) and is 420 wide.
        EXPECT_EQ(at->placement, QRect(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1))) << at->caption;
    }
}

struct MainPlacement {
    const char* name;
    std::int32_t rect[4];
    // The rectangle stands as the file gives it.
    bool kept;
};

class MainWindowFromAFile : public ::testing::TestWithParam<MainPlacement> {};

TEST_P(MainWindowFromAFile, StandsInsideTheScreensWorkArea)
{
    TemporaryFolder written;
    const std::string path = WrittenFromThePublishedLayout({kViewKinds[0]}, written.Path(), "placed");
    WorkspaceRecords records(path);
    for (std::size_t i = 0; i < 4; ++i) {
        // Left, top, right and bottom go to offsets 4, 8, 12 and 16, four bytes each.
        records.PutField(0, 4 + 4 * i, static_cast<std::uint32_t>(GetParam().rect[i]), 4);
    }
    ASSERT_TRUE(records.Save(path));
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMainWindow* main = session.MainWindow();
    // The frame geometry includes the title bar and borders, which must be on the screen as well
    // for a person to move the window.
    const QRect frame = main->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    const QStatusBar* status = main->statusBar();
    // A widget's own position is relative to its parent, so the corner is mapped to screen
    // coordinates before it is compared with the work area.
    EXPECT_TRUE(area.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())))
        << "the status bar with its last pane";
    const auto& rect = GetParam().rect;
    if (GetParam().kept) {
        EXPECT_EQ(frame, QRect(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1)));
    }
}

// The sizes are 4000 x 3000, 1200 x 660 and 900 x 700. The second crosses the right edge only
// where the work area ends before x = 1800, and the third can be kept only where it reaches at
// least to (930, 720).
INSTANTIATE_TEST_SUITE_P(Rectangles, MainWindowFromAFile,
                         ::testing::Values(MainPlacement{"LargerThanAnyScreen", {60, 40, 4060, 3040}, false},
                                           MainPlacement{"PastTheRightEdge", {600, 40, 1800, 700}, false},
                                           MainPlacement{"Inside", {30, 20, 930, 720}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The keyName is both the entry's key in the profile and the test's suffix, while key is the
// keyboard key that opens the view. The entry lists the four sides and then the show command.
struct ProfilePlacement {
    const char* keyName;
    const char* key;
    const char* entry;
};

class PlacementFromTheProfile : public ::testing::TestWithParam<ProfilePlacement> {};

TEST_P(PlacementFromTheProfile, IsBroughtInsideTheMdiArea)
{
    ProgramSession session;
    const std::string folder = session.PathOf("config/Quorvane");
    // The folder and profile are written before the program starts, so the entry is already there
    // when it first looks.
    ASSERT_EQ(::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream(folder + "/" + kProfileName) << "[WNDRECT]\n" << GetParam().keyName << "=" << GetParam().entry << "\n";
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // The sample opens one window and the key adds the second, whose kind the profile entry is
    // for.
    session.PressKey(GetParam().key);
    ASSERT_EQ(session.Windows().size(), 2u);
    ExpectEveryWindowInside(session);
}

INSTANTIATE_TEST_SUITE_P(Entries, PlacementFromTheProfile,
                         ::testing::Values(ProfilePlacement{"EDITNOTE", "F12", "-2147483648,-2147483648,2147483647,2147483647,3"},
                                           ProfilePlacement{"POLARDATA", "F3", "0,0,16000,16000,1"}),
                         [](const auto& info) { return std::string(info.param.keyName); });

// Three sessions pass the rectangle on through two files. The middle one never restores the
// window, so what it saves can only come from the file it loaded.
TEST(MaximisedView, KeepsItsNormalRectangleThroughWorkspaces)
{
    TemporaryFolder saved;
    const std::string first = saved.Path() + "/maximised.kvd";
    const std::string second = saved.Path() + "/saved-again.kvd";
    QRect normal;
    {
        ProgramSession session;
        ASSERT_TRUE(session.Start({TAV_SAMPLE}));
        // Taken before the double click, because afterwards the placement is that of the maximised
        // window.
        normal = session.Windows().at(0).placement;
        ASSERT_TRUE(session.DoubleClickWindow(0));
        ASSERT_TRUE(session.Windows()[0].maximized);
        SaveWorkspaceAs(session, first);
    }
    {
        ProgramSession session;
        ASSERT_TRUE(session.Start({first}));
        ASSERT_TRUE(session.Windows().at(0).maximized);
        SaveWorkspaceAs(session, second);
    }
    ProgramSession session;
    ASSERT_TRUE(session.Start({second}));
    ASSERT_TRUE(session.Windows().at(0).maximized);
    Restore(session, 0);
    EXPECT_EQ(session.Windows()[0].placement, normal) << "Restore gives back the rectangle it had before";
}

// The sample's window and `notes` Notes windows, the last one active.
void OpenNotes(ProgramSession& session, int notes)
{
    // A failed ASSERT returns from this helper only, and the calling test carries on after it.
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    for (int i = 0; i < notes; ++i) {
        session.PressKey("F12");
    }
    ASSERT_EQ(session.Windows().size(), static_cast<std::size_t>(notes + 1));
}

std::size_t ActiveWindow(const ProgramSession& session)
{
    const auto windows = session.Windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].active) {
            return i;
        }
    }
    // With no active window the answer is the window count, which is no valid index and so fails a
    // comparison with one.
    return windows.size();
}

// Picks a row of the window chooser and presses OK.
ProgramSession::Answer ChooseRow(int row)
{
    // The row is captured by value because the answer runs when the dialog appears, after this
    // function has returned. It gives false if the dialog lacks the list or the buttons, or if the
    // list is too short.
    return {"window chooser row " + std::to_string(row), [row](QWidget& modal) {
                auto* list = modal.findChild<QListWidget*>();
                auto* buttons = modal.findChild<QDialogButtonBox*>();
                if (list == nullptr || buttons == nullptr || row >= list->count()) {
                    return false;
                }
                list->setCurrentRow(row);
                buttons->button(QDialogButtonBox::Ok)->click();
                return true;
            }};
}

TEST(WindowMenu, ReachesEveryWindowBehindAMaximisedOne)
{
    ProgramSession session;
    // Ten Notes windows and the sample's make eleven, with indices 0 to 10 and the last one
    // active.
    OpenNotes(session, 10);
    ASSERT_TRUE(session.DoubleClickWindow(10));
    ASSERT_TRUE(session.Windows()[10].maximized);

    // Menu entries count from one, so window 2 carries the number 3 before its caption.
    ASSERT_TRUE(session.ChooseMenu({"Window", "3 " + session.Windows()[2].caption}));
    EXPECT_EQ(ActiveWindow(session), 2u);
    EXPECT_TRUE(session.Windows()[2].maximized) << "the chosen window takes the maximised place";

    // The answer is set up first, because the menu command opens a modal dialog that has to be
    // answered while it is up. Rows count from zero, like the windows.
    session.Expect(ChooseRow(9));
    ASSERT_TRUE(session.ChooseMenu({"Window", "More Windows..."}));
    EXPECT_EQ(ActiveWindow(session), 9u);

    // Eleven steps from window 9 go to 10, wrap to 0 and end at 9 again. The earlier jumps from 10
    // to 2 to 9 leave no trace, so the keys follow window order and not the order of use.
    std::vector<std::size_t> visited;
    for (int i = 0; i < 11; ++i) {
        session.PressKey("Ctrl+F6");
        visited.push_back(ActiveWindow(session));
    }
    EXPECT_EQ(visited, (std::vector<std::size_t>{10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    session.PressKey("Ctrl+Shift+F6");
    EXPECT_EQ(ActiveWindow(session), 8u);
}

TEST(WindowMenu, CascadeKeepsTheWindowsAUsefulSize)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    for (const char* key : {"F3", "F7", "F12"}) {
        session.PressKey(key);
    }
    ASSERT_EQ(session.Windows().size(), 4u);
    ASSERT_TRUE(session.ChooseMenu({"Window", "Cascade"}));
    const QRect area = MdiArea(session);
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        // The product is formed before the division, so integer rounding costs less than one
        // pixel: a width of 1000 asks for at least 666.
        EXPECT_GE(window.placement.width(), area.width() * 2 / 3) << window.caption;
        EXPECT_GE(window.placement.height(), area.height() * 2 / 3) << window.caption;
        EXPECT_TRUE(area.contains(window.placement)) << window.caption;
    }
}

TEST(StatusPanes, ShowTheirWholeTextsAndNothingAfterCloseAll)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const QList<QLabel*> labels =
        session.MainWindow()->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    int settings = 0;
    for (QLabel* label : labels) {
        const QString text = label->text();
        if (text.contains("Gain") || text.endsWith(" nm") || text.contains("Angular Limit")) {
            ++settings;
            // The contents rectangle leaves out the label's frame and margins, so this compares
            // the room for the text with the width the text needs in the label's font.
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text))
                << text.toStdString() << " is cut";
        }
    }
    // Proves that the loop found the three setting panes. Without it, a change of wording would
    // let the width check pass with nothing checked.
    EXPECT_EQ(settings, 3);
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    ASSERT_TRUE(session.Windows().empty());
    // The same label objects are read again, so the panes must outlive the windows and only change
    // their text.
    for (QLabel* label : labels) {
        const QString text = label->text();
        EXPECT_FALSE(text.contains("Gain") || text.endsWith(" nm") || text.contains("Angular Limit"))
            << text.toStdString() << " of the closed file";
    }
}

// How often the profile file was put in place while `act` ran.
int ProfileReplacements(ProgramSession& session, const std::function<void()>& act)
{
    // Non-blocking, so the read loop below ends once the queue is empty instead of waiting for
    // another event.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    // The folder is watched, not the file, since a file renamed into place is a new one that a
    // watch on the old would miss. Both a rename to the profile's name and the close of a direct
    // write count. The folder must exist by now, and the watch must be in place before the action
    // runs.
    EXPECT_GE(::inotify_add_watch(watch, session.PathOf("config/Quorvane").c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    act();
    int replacements = 0;
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && std::strcmp(event->name, kProfileName) == 0) {
                ++replacements;
            }
            // Events vary in length: each is a fixed header followed by len bytes of padded name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return replacements;
}

TEST(Profile, ClosingManyWindowsWritesItOnce)
{
    ProgramSession session;
    OpenNotes(session, 19);
    // The ASSERT inside the lambda leaves only the lambda, so the window check that follows is
    // what stops the test if the command failed.
    const int replacements = ProfileReplacements(session, [&] { ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"})); });
    ASSERT_TRUE(session.Windows().empty());
    EXPECT_EQ(replacements, 1) << "twenty windows closed by one command";
}

} // namespace

namespace {

TEST(ClosingAWindow, ActivatesTheOneBehindIt)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F3");
    ASSERT_EQ(KindsShown(session), (std::vector<std::string>{"Polar", "Rectangular"}));
    // The Polar window's index is looked up, so the test does not rely on the order of the two
    // windows.
    const std::size_t polar = KindOf(session.Windows()[0]) == "Polar" ? 0 : 1;
    ASSERT_TRUE(session.CloseWindow(polar));
    ASSERT_EQ(session.Windows().size(), 1u);
    EXPECT_TRUE(session.Windows()[0].active);
    // The main caption must still name the sample file, which the remaining window shows.
    EXPECT_NE(session.MainCaption().find("sample.kvd"), std::string::npos) << session.MainCaption();
}

} // namespace
