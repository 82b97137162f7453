// What an MDI program's windows owe a person: Tile and Cascade inside the area, layouts back where
// they were saved whichever way the file is opened, the window chooser, the Close key, and the
// toolbar's tips.
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "mfc/CMenu.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the first window whose KindOf matches, so a second window of the same kind is passed over.
// The result is a reference into `windows`: the caller has to keep that vector in a local for as
// long as it uses the window.
const ProgramSession::ViewWindow& WindowOfKind(const std::vector<ProgramSession::ViewWindow>& windows,
                                               const std::string& kind)
{
    const auto at = std::find_if(windows.begin(), windows.end(),
                                 [&](const ProgramSession::ViewWindow& window) { return KindOf(window) == kind; });
    EXPECT_NE(at, windows.end()) << kind;
    return *at;
}

TEST(WindowArrangement, TileAndCascadeKeepEveryWindowInsideWithThePowerWindowOpen)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::vector<ViewKind> eightKinds(kViewKinds.begin(), kViewKinds.begin() + 8);
    ShowKinds(session, eightKinds);
    // Read before any arrangement is chosen, because Tile and Cascade set sizes of their own and
    // the widths compared here must be the ones the windows opened with.
    const auto opened = session.Windows();
    EXPECT_GT(WindowOfKind(opened, "Power").placement.width(), WindowOfKind(opened, "Polar").placement.width())
        << "the Power window opens wide enough for its chart and table";
    // Both arrangements run in the same session, so Cascade starts from the tiled layout. The
    // trace puts the arrangement's name into failures reported from inside the helper.
    for (const char* arrangement : {"Tile", "Cascade"}) {
        SCOPED_TRACE(arrangement);
        ASSERT_TRUE(session.ChooseMenu({"Window", arrangement}));
        ExpectEveryWindowInside(session);
    }
}

// The recent-file item of the File menu that names `name`, as ChooseMenu reads it.
std::string RecentFileItem(ProgramSession& session, const std::string& name)
{
    for (QAction* top : session.MainWindow()->menuBar()->actions()) {
        // The ampersand marks the mnemonic letter, so "&File" has to lose it before it compares
        // equal to "File". Entries of the menu bar without a submenu have nothing to search.
        if (top->menu() == nullptr || top->text().remove('&') != "File") {
            continue;
        }
        // Qt sends this signal just before a menu opens. Sending it by hand lets whatever is
        // connected to it bring the items up to date before they are read.
        emit top->menu()->aboutToShow();
        for (QAction* item : top->menu()->actions()) {
            const QString text = item->text().remove('&');
            // Compared at the end only, so text ahead of the file name, such as a number or a
            // folder, does not matter. The first match wins, and an empty string comes back when
            // nothing matches.
            if (text.endsWith(QString::fromStdString(name))) {
                return text.toStdString();
            }
        }
    }
    return {};
}

// WayName uses these values as indices into its table of names, so the order here and there must
// stay the same.
enum class OpenedBy { CommandLine, FileOpen, RecentFile };

// `path` opened as a person would by that way.
void OpenWorkspace(ProgramSession& session, OpenedBy way, const std::string& path)
{
    if (way == OpenedBy::CommandLine) {
        ASSERT_TRUE(session.Start({path}));
        return;
    }
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // The answer is handed over before the menu is chosen, since the file dialog comes up while
    // ChooseMenu is still at work.
    session.Expect(ProgramSession::Answer::File(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    // The sample is opened once more so that the workspace is no longer the open document. Picking
    // it from the recent files then really loads it again.
    if (way == OpenedBy::RecentFile) {
        session.Expect(ProgramSession::Answer::File(TAV_SAMPLE));
        ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
        ASSERT_TRUE(session.ChooseMenu({"File", RecentFileItem(session, "layout.kvd")}));
    }
}

// Holds no state of its own; the parameter alone tells the test which way to open the file.
class SavedLayout : public ::testing::TestWithParam<OpenedBy> {};

// A window in the area's lower right corner comes back exactly there, and one larger than the
// area fills it.
TEST_P(SavedLayout, ComesBackWhereItWasSavedHoweverTheFileIsOpened)
{
    TemporaryFolder written;
    const std::string path = written.Path() + "/layout.kvd";
    QRect area;
    {
        // The size of the MDI area is known only once the program runs, so a probe session opens a
        // one-window workspace and measures it. The inner scope ends that session before the file
        // is written again and the real session starts.
        PublishedWorkspace small;
        small.Add(kViewKinds[0], {0, 0, 300, 300});
        ASSERT_TRUE(small.Save(path));
        ProgramSession probe;
        ASSERT_TRUE(probe.Start({path}));
        area = MdiArea(probe);
    }
    // Left, top, right and bottom, the last two lying one past the window. An area of 1000 by 700
    // gives {580, 340, 1000, 700}, a window of 420 by 360 that touches the lower right corner.
    const std::int32_t corner[4] = {area.width() - 420, area.height() - 360, area.width(), area.height()};
    const std::int32_t larger[4] = {0, 0, area.width() + 200, area.height() + 200};
    PublishedWorkspace workspace;
    workspace.Add(kViewKinds[0], corner);
    workspace.Add(kViewKinds[1], larger);
    // Written over the probe's file under the same name, which OpenWorkspace looks for among the
    // recent files.
    ASSERT_TRUE(workspace.Save(path));

    ProgramSession session;
    OpenWorkspace(session, GetParam(), path);
    // The saved rectangles were worked out from the probe's area, so the placements below can only
    // be judged if this session has an area of the same size.
    ASSERT_EQ(MdiArea(session), area);
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), 2u);
    // A QRect made from two points includes both, hence the 1 taken from right and bottom. With an
    // area of 1000 by 700 the window runs from (580, 340) to (999, 699) and is still 420 by 360.
    EXPECT_EQ(WindowOfKind(windows, kViewKinds[0].name).placement,
              QRect(QPoint(corner[0], corner[1]), QPoint(corner[2] - 1, corner[3] - 1)));
    EXPECT_EQ(WindowOfKind(windows, kViewKinds[1].name).placement, area);
}

// Gives each instance a readable suffix in place of a number. GoogleTest wants these suffixes
// unique and free of spaces and punctuation.
std::string WayName(const ::testing::TestParamInfo<OpenedBy>& info)
{
    constexpr const char* kNames[] = {"CommandLine", "FileOpen", "RecentFile"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, SavedLayout,
                         ::testing::Values(OpenedBy::CommandLine, OpenedBy::FileOpen, OpenedBy::RecentFile), WayName);

TEST(WindowChooser, ShowsEveryTitleWholeNumberedAsTheWindowMenuDoes)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // The sample opens with one window and the ten key presses add one each, which makes the 11
    // asserted below.
    for (const char* key : {"F8", "F8", "F8", "F8", "F8", "F12", "F12", "F12", "F12", "F12"}) {
        session.PressKey(key);
    }
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), 11u);
    std::vector<std::string> rows;
    int widest = 0;
    int shownWidth = 0;
    constexpr int kChosen = 3;
    // Runs while the dialog is open, inside the ChooseMenu call further down. It therefore only
    // gathers rows and widths into the captured locals, and the comparisons wait until the dialog
    // has closed.
    session.Expect({"window chooser", [&](QWidget& modal) {
                        auto* list = modal.findChild<QListWidget*>();
                        auto* buttons = modal.findChild<QDialogButtonBox*>();
                        if (list == nullptr || buttons == nullptr) {
                            return false;
                        }
                        for (int i = 0; i < list->count(); ++i) {
                            rows.push_back(list->item(i)->text().toStdString());
                        }
                        // The width the longest row needs, set against the width the list really
                        // shows inside its frame. Both are read before the click on OK, which ends
                        // the dialog.
                        widest = list->sizeHintForColumn(0);
                        shownWidth = list->viewport()->width();
                        list->setCurrentRow(kChosen);
                        buttons->button(QDialogButtonBox::Ok)->click();
                        return true;
                    }});
    ASSERT_TRUE(session.ChooseMenu({"Window", "More Windows..."}));
    ASSERT_EQ(rows.size(), windows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows count from 1 while the vector counts from 0, so the first row reads "1 " and then
        // the caption of windows[0].
        EXPECT_EQ(rows[i], std::to_string(i + 1) + " " + windows[i].caption);
    }
    EXPECT_LE(widest, shownWidth) << "the longest title is cut";
    // Asked for afresh, because the earlier copy of the list predates the choice. Index 3 is the
    // row picked in the dialog, the one numbered 4.
    EXPECT_TRUE(session.Windows()[kChosen].active);
}

TEST(WindowKeys, ControlF4ClosesTheActiveWindow)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // Opens a second window beside the sample's own, so that one is left to identify after the
    // close.
    session.PressKey("F3");
    ASSERT_EQ(session.Windows().size(), 2u);
    session.PressKey("Ctrl+F4");
    ASSERT_EQ(session.Windows().size(), 1u);
    EXPECT_EQ(KindOf(session.Windows()[0]), "Rectangular");
}

// The pointer moved over the main toolbar's button of a command, as a person's mouse moves it.
QToolButton* PointAtToolButton(ProgramSession& session, UINT command, QString& tip)
{
    for (QToolBar* bar : session.MainWindow()->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            // Separators and other widgets on the bar fail the cast and give null, which the next
            // condition skips. `tip` is written only when the button is found.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button != nullptr && CommandOfAction(action) == command) {
                tip = action->toolTip();
                // QCursor works in screen coordinates, so the button's centre has to be mapped out
                // of the button's own.
                QCursor::setPos(button->mapToGlobal(button->rect().center()));
                return button;
            }
        }
    }
    return nullptr;
}

TEST(ToolBar, ButtonShowsItsTipUnderThePointerWhileAnotherWindowIsActive)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // Without a parent this widget is a top-level window, so activating it takes the active state
    // away from the program's main window.
    QWidget elsewhere;
    elsewhere.setGeometry(900, 700, 200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    // Activation goes through the window system and takes effect later, so the pointer must not
    // move until it is confirmed.
    ASSERT_TRUE(session.WaitUntil([&] { return elsewhere.isActiveWindow(); }, 10000));
    QString tip;
    ASSERT_NE(PointAtToolButton(session, ID_NEW_POLAR, tip), nullptr);
    // Qt shows no tip for an empty text, so an empty one is ruled out before the wait.
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_TRUE(session.WaitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == tip; }, 10000))
        << "no tip " << tip.toStdString() << " under the pointer";
}

} // namespace
