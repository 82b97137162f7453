// The 3D and topographic windows show their whole picture at once, however they came to be
// open, print on white, and their viewers' popup menus do what the Options menu does.
#include "acceptance/DataOnScreen.h"
#include "acceptance/PdfPictures.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "services/PopupMenuService.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace DataOnScreen;

// Ties an entry of the view table to the caption its window carries and to the test that tells a
// finished picture from a partial one.
struct SceneKind {
    // Not owned. The File Open test compares this pointer to find a kind in the table, since a
    // SceneKind has no equality of its own.
    const ViewKind* kind;
    // WindowOf takes this as the beginning of a window's caption, while SceneCaptioned wants the
    // exact text.
    const char* caption;
    // The picture: the legend's bands (where the kind has a legend) and the surface or map.
    std::function<bool(const QImage&)> wholePicture;
};

// The order counts: one test takes index 2 as the topographic view, and the File Open test takes
// the neighbour of a kind. The table is built on the first call and lives as long as the process,
// so references into it stay valid.
const std::vector<SceneKind>& SceneKinds()
{
    static const std::vector<SceneKind> kinds = {
        {&KindNamed("ThreeDPolar"), "3D Polar View", ShowsPolarSurface},
        {&KindNamed("ThreeDRectangular"), "3D Rectangular View",
         [](const QImage& image) { return ShowsLegend(image) && ShowsPurpleSurface(image); }},
        {&KindNamed("Topographic"), "Topographic View",
         [](const QImage& image) { return ShowsLegend(image) && ShowsTopographicMap(image); }},
    };
    return kinds;
}

// Gives the first window whose caption begins with the scene's caption, or nothing. The index is a
// place in the list as it stands at this call.
std::optional<std::size_t> WindowOf(const ProgramSession& session, const SceneKind& scene)
{
    const auto windows = session.Windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].caption.rfind(scene.caption, 0) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The scene window comes to show its whole picture by itself, with nothing more done to it.
void ExpectWholePicture(ProgramSession& session, const SceneKind& scene)
{
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next
    // statement.
    const std::optional<std::size_t> index = WindowOf(session, scene);
    ASSERT_TRUE(index.has_value()) << "no " << scene.caption << " window";
    // Each try grabs a fresh image and sends no input, so a picture that needs a click or a resize
    // to appear fails here.
    const bool whole = session.WaitUntil([&] { return scene.wholePicture(session.GrabView(*index)); });
    EXPECT_TRUE(whole) << scene.caption << " does not show its whole picture";
    // The saved image is a new grab made after the wait has ended, so it may differ from the last
    // one judged.
    if (!whole) {
        session.GrabView(*index).save(QString::fromStdString(session.PathOf("view.png")));
    }
}

// The workspace of the sample with a scene window, saved by the program itself.
std::string SavedWith(const SceneKind& scene, const std::string& folder)
{
    // Named after the kind, so that workspaces of two kinds can lie in one folder.
    const std::string path = folder + "/" + scene.kind->name + ".kvd";
    // Destroyed on return, so this program has gone before the caller starts its own session on
    // the file.
    ProgramSession session;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(scene.kind->key);
    // The answer is set up before the menu choice, because the file dialog comes up during that
    // choice.
    session.Expect(ProgramSession::Answer::File(path, "Data"));
    EXPECT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    return path;
}

// Finds the visible OpenGL widget inside the scene's window, which is where a right click must
// land. Returns nullptr when there is no such window or no such widget, so callers have to check.
QWidget* GlAreaOf(const ProgramSession& session, const SceneKind& scene)
{
    const std::optional<std::size_t> index = WindowOf(session, scene);
    if (!index) {
        return nullptr;
    }
    for (QWidget* child : session.Windows()[*index].view->findChildren<QWidget*>()) {
        // Asking by class name spares this file the OpenGL widget's header.
        if (child->inherits("QGLWidget") && child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

void Maximise(ProgramSession& session, std::size_t index)
{
    // Maximises the MDI sub window around the view, not the view itself, then lets events run
    // before asking the session whether it took effect.
    SubWindowOf(session, index)->showMaximized();
    session.Settle();
    ASSERT_TRUE(session.Windows()[index].maximized);
}

// GoogleTest finds this by its argument's namespace and uses it to show the parameter in messages;
// otherwise it would print raw bytes.
void PrintTo(const SceneKind& scene, std::ostream* out)
{
    *out << scene.caption;
}

// Empty on purpose: it only carries the parameter, and each test starts its own session.
class ScenePicture : public ::testing::TestWithParam<SceneKind> {};

TEST_P(ScenePicture, ShowsAtOnceWhenOpenedByItsKeyOverAWindow)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(GetParam().kind->key);
    ExpectWholePicture(session, GetParam());
}

TEST_P(ScenePicture, ShowsAtOnceWhenOpenedWhileAnotherWindowIsMaximised)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    // Window 0 is the one the sample itself brings up, as no other has been opened yet.
    Maximise(session, 0);
    session.PressKey(GetParam().kind->key);
    ExpectWholePicture(session, GetParam());
}

// Share of the old frame's area in which the new frame differs from it: the picture laid out
// anew for the larger window moves everywhere, an old frame kept moves nowhere.
double ShareChanged(const QImage& before, const QImage& after)
{
    // For an old frame of 400x300, which is 120000 pixels, the limit of 0.02 used below asks for
    // more than 2400 changed pixels.
    return static_cast<double>(Pixels::Differing(before, after)) / (static_cast<double>(before.width()) * before.height());
}

// Opened maximised over a maximised window, then restored and made larger: the new frame fills
// the larger window with the picture laid out for it.
TEST_P(ScenePicture, ShowsAtOnceAfterAResize)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    Maximise(session, 0);
    session.PressKey(GetParam().kind->key);
    const std::size_t index = *WindowOf(session, GetParam());
    QMdiSubWindow* window = SubWindowOf(session, index);
    window->showNormal();
    // The sub window has to reach its normal size first, or the old frame would be measured at its
    // maximised size.
    session.Settle();
    // The old frame must be complete before it is kept for comparison; otherwise late drawing of
    // the same picture would count as change.
    ExpectWholePicture(session, GetParam());
    const QImage before = session.GrabView(index);
    const QSize added(240, 160);
    window->resize(window->size() + added);
    // Three things must hold in one and the same grab: the exact new size, a whole picture and
    // enough change. A view of 400x300 has to come back as 640x460, because the sub window's frame
    // and title keep their size while the view takes all of the growth.
    const bool anew = session.WaitUntil([&] {
        const QImage after = session.GrabView(index);
        return after.size() == before.size() + added && GetParam().wholePicture(after) &&
               ShareChanged(before, after) > 0.02;
    });
    EXPECT_TRUE(anew) << "the larger window does not show a new frame";
    if (!anew) {
        session.GrabView(index).save(QString::fromStdString(session.PathOf("view.png")));
    }
}

TEST_P(ScenePicture, ShowsAtOnceWhenLoadedFromAWorkspace)
{
    // Declared before the session and so destroyed after it: the folder outlasts the program that
    // reads from it.
    TemporaryFolder saved;
    const std::string path = SavedWith(GetParam(), saved.Path());
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    ExpectWholePicture(session, GetParam());
}

// The window of another scene kind stood where the opened one comes: its picture must not stay.
TEST_P(ScenePicture, ShowsItsOwnPictureAfterFileOpen)
{
    const auto& kinds = SceneKinds();
    const auto at = std::find_if(kinds.begin(), kinds.end(), [](const SceneKind& k) { return k.kind == GetParam().kind; });
    // The next kind in the table, wrapping at the end: index 0 is preceded by 1, and index 2 by (2
    // + 1) % 3 = 0. The two kinds thus always differ, and so do their file names.
    const SceneKind& before = kinds[static_cast<std::size_t>(at - kinds.begin() + 1) % kinds.size()];
    TemporaryFolder saved;
    const std::string first = SavedWith(before, saved.Path());
    const std::string opened = SavedWith(GetParam(), saved.Path());
    ProgramSession session;
    ASSERT_TRUE(session.Start({first}));
    // The other kind's picture must really have been on the screen, or there would be nothing that
    // could wrongly stay.
    ExpectWholePicture(session, before);
    session.Expect(ProgramSession::Answer::File(opened, "Data"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    ExpectWholePicture(session, GetParam());
}

// The page holds the main window as the screen shows it, the scene's black ground turned white.
TEST_P(ScenePicture, PrintsOnWhite)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(GetParam().kind->key);
    // Maximised, the scene window is all the print shows of the windows.
    Maximise(session, *WindowOf(session, GetParam()));
    ExpectWholePicture(session, GetParam());
    const std::string pdf = session.PathOf("print.pdf");
    session.Expect(ProgramSession::Answer::PrintToFile(pdf));
    ASSERT_TRUE(session.ChooseMenu({"File", "Print..."}));
    const QImage printed = LargestPdfPicture(pdf, session.PathOf("picture"));
    // The screen is the yardstick for the printed page, so the scene has to be back in its screen
    // colours before it is photographed.
    EXPECT_TRUE(session.WaitUntil([&] { return GetParam().wholePicture(session.GrabView(*WindowOf(session, GetParam()))); }))
        << "back on black after printing";
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    // Cut down to the part below the menu bar. The 32-bit format is what lets the loop below treat
    // a scan line as an array of QRgb.
    QImage shown = screen.copy(MainClientArea(session)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), shown.size());
    // Nearly black counts too: (20, 20, 19) sums to 59 and is counted, (20, 20, 20) sums to 60 and
    // is not.
    const int blackish = CountOf(printed, [](QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 60; });
    EXPECT_LT(blackish, printed.width() * printed.height() / 100) << "the scene printed on black";
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // The mask drops the alpha byte, so opaque black 0xFF000000 compares equal to 0. Only
            // pure black turns white, but it does so everywhere in the area, not just in the
            // scene.
            line[x] = (line[x] & 0xFFFFFFu) == 0 ? qRgb(255, 255, 255) : line[x];
        }
    }
    // A page without the scene, its legend or the toolbar differs in hundreds of blocks.
    const long apart = BlocksApart(printed, shown);
    // The limit grows with the page: 1024x768 gives 786432 / 64 / 100 = 122 in whole numbers, so
    // at most 121 blocks may differ.
    EXPECT_LT(apart, printed.width() * printed.height() / 64 / 100) << apart << " blocks differ";
}

// A plain test, as it concerns one kind only. The parameterised tests run under the prefix
// EachSceneKind, so the shared suite name does not clash.
TEST(ScenePicture, TopographicViewerHasNoControlsOfItsOwn)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    Maximise(session, 0);
    session.PressKey("F6");
    const SceneKind& topographic = SceneKinds()[2];
    ExpectWholePicture(session, topographic);
    for (const QAbstractButton* button : session.Windows()[*WindowOf(session, topographic)].view->findChildren<QAbstractButton*>()) {
        // Hidden buttons may exist; only one that shows is a failure.
        EXPECT_FALSE(button->isVisible()) << "viewer control " << button->objectName().toStdString();
    }
}

// The kind's name ends up in the test's name, as in
// EachSceneKind/ScenePicture.PrintsOnWhite/ThreeDPolar, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EachSceneKind, ScenePicture, ::testing::ValuesIn(SceneKinds()),
                         [](const auto& info) { return std::string(info.param.kind->name); });

// A menu or item text as a person reads it.
QString Readable(QString text)
{
    // Drops the shortcut after the tab and the mnemonic marks: "&Save\tCtrl+S" reads "Save".
    const int tab = text.indexOf('\t');
    return (tab >= 0 ? text.left(tab) : text).remove('&');
}

// Chooses the item at a path of texts in whatever popup menu shows, and notes which items of it
// carried a check box.
class ChoosingPopup final : public PopupMenuService {
public:
    // An empty path chooses nothing, which leaves a popup that merely records its check boxes.
    explicit ChoosingPopup(std::vector<std::string> path) : path_(std::move(path)) {}

    // Stands in for showing the menu: returns the chosen action without triggering it, or nullptr
    // when a text on the path has no enabled item. For {"Resolution", "High"} it finds Resolution,
    // steps into its submenu and returns High.
    QAction* Exec(QMenu& menu, const QPoint& /*at*/) override
    {
        // Lets a test tell a click that opened no popup, or more than one, from a click that
        // opened exactly one.
        ++shown;
        NoteCheckBoxes(menu);
        QList<QAction*> actions = menu.actions();
        QAction* chosen = nullptr;
        for (const std::string& text : path_) {
            chosen = nullptr;
            for (QAction* action : actions) {
                if (Readable(action->text()) == QString::fromStdString(text) && action->isEnabled()) {
                    chosen = action;
                }
            }
            if (chosen == nullptr) {
                return nullptr;
            }
            if (chosen->menu() != nullptr) {
                actions = chosen->menu()->actions();
            }
        }
        return chosen;
    }

    int shown = 0;
    std::vector<std::string> checkBoxes;

private:
    // Walks depth first in menu order. An entry with a submenu is followed but not recorded
    // itself; a checkable item is recorded whether or not it is ticked.
    void NoteCheckBoxes(const QMenu& menu)
    {
        for (const QAction* action : menu.actions()) {
            if (action->menu() != nullptr) {
                NoteCheckBoxes(*action->menu());
            } else if (action->isCheckable()) {
                checkBoxes.push_back(Readable(action->text()).toStdString());
            }
        }
    }

    std::vector<std::string> path_;
};

struct PopupItem {
    const char* scene;
    // Counted from the top of the popup. The same texts lie below Options in the menu bar, so one
    // path serves both ways.
    std::vector<std::string> path;
    // The item opens a dialog (answered with Cancel) rather than changing the picture.
    bool dialog;
};

std::ostream& operator<<(std::ostream& out, const PopupItem& item)
{
    return out << item.scene << " " << item.path.back();
}

// Compares texts, not pointers, and throws on an unknown caption, so that a misspelt row fails
// instead of testing another scene.
const SceneKind& SceneCaptioned(const char* caption)
{
    for (const SceneKind& scene : SceneKinds()) {
        if (std::string(scene.caption) == caption) {
            return scene;
        }
    }
    throw std::invalid_argument(caption);
}

// What choosing the item does to the scene window: the dialog it opens or the picture after it.
struct Outcome {
    std::vector<std::string> dialogs;
    QImage before;
    QImage after;
};

// Runs the item in a session of its own, so the menu way and the popup way both start from the
// same sample and neither sees the other's change.
Outcome Choose(const PopupItem& item, bool throughPopup)
{
    const SceneKind& scene = SceneCaptioned(item.scene);
    ProgramSession session;
    Outcome outcome;
    EXPECT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(scene.kind->key);
    ExpectWholePicture(session, scene);
    const std::size_t index = *WindowOf(session, scene);
    outcome.before = session.GrabView(index);
    if (item.dialog) {
        session.Expect(ProgramSession::Answer::Button("Cancel"));
    }
    if (throughPopup) {
        ChoosingPopup popup(item.path);
        // Declared after the popup and so destroyed before it. Settling happens inside this block,
        // while the replacement is still in place.
        ScopedPopupMenuService scope(popup);
        QWidget* area = GlAreaOf(session, scene);
        EXPECT_NE(area, nullptr);
        // EXPECT does not stop the function, hence the guard; without a click the count stays 0
        // and the check below fails as well.
        if (area != nullptr) {
            QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
        }
        session.Settle();
        EXPECT_EQ(popup.shown, 1);
    } else {
        // The popup's path with the menu's name in front: {"Options", "Resolution", "High"}.
        std::vector<std::string> path{"Options"};
        path.insert(path.end(), item.path.begin(), item.path.end());
        EXPECT_TRUE(session.ChooseMenu(path));
    }
    session.Settle();
    for (const ProgramSession::SeenModal& modal : session.Modals()) {
        outcome.dialogs.push_back(modal.title);
    }
    outcome.after = session.GrabView(index);
    return outcome;
}

class ScenePopupItem : public ::testing::TestWithParam<PopupItem> {};

TEST_P(ScenePopupItem, DoesWhatItsOptionsMenuTwinDoes)
{
    const Outcome byMenu = Choose(GetParam(), false);
    const Outcome byPopup = Choose(GetParam(), true);
    if (GetParam().dialog) {
        // Without this, two empty lists would be equal and an item that opens nothing would pass.
        EXPECT_EQ(byMenu.dialogs.size(), 1u);
        EXPECT_EQ(byPopup.dialogs, byMenu.dialogs);
        return;
    }
    // Guards the next check: an item that did nothing either way would also give equal pictures.
    EXPECT_NE(byMenu.after, byMenu.before) << "the menu item changes the picture";
    EXPECT_EQ(byPopup.after, byMenu.after) << "the popup item changes it the same way";
}

INSTANTIATE_TEST_SUITE_P(
    EachItem, ScenePopupItem,
    ::testing::Values(PopupItem{"3D Polar View", {"Solid Surface"}, false},
                      PopupItem{"3D Polar View", {"Resolution", "High"}, false},
                      PopupItem{"3D Rectangular View", {"Solid Surface"}, false},
                      PopupItem{"3D Rectangular View", {"Clip Level ..."}, true},
                      PopupItem{"3D Rectangular View", {"Clip Legend"}, false},
                      PopupItem{"3D Rectangular View", {"Resolution", "Medium"}, false},
                      PopupItem{"Topographic View", {"Clip Level ..."}, true},
                      PopupItem{"Topographic View", {"Clip Legend"}, false},
                      PopupItem{"Topographic View", {"Resolution", "High"}, false}),
    [](const auto& info) {
        // GoogleTest allows no spaces or dots in these names, so the first row becomes
        // 3DPolarViewSolidSurface. Only the last text of the path goes in, so rows of one scene
        // need different last texts.
        std::string name = std::string(info.param.scene) + info.param.path.back();
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                   name.end());
        return name;
    });

TEST(ScenePopup, GivesCheckBoxesOnlyToCheckItems)
{
    const SceneKind& scene = SceneCaptioned("3D Rectangular View");
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(scene.kind->key);
    ChoosingPopup popup({});
    ScopedPopupMenuService scope(popup);
    QWidget* area = GlAreaOf(session, scene);
    ASSERT_NE(area, nullptr);
    QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
    session.Settle();
    // In menu order, with the Resolution submenu's entries where the submenu stands. Neither "Clip
    // Level ..." nor Resolution itself may appear.
    EXPECT_EQ(popup.checkBoxes, (std::vector<std::string>{"Solid Surface", "Clip Legend", "Low", "Medium", "High"}));
}

} // namespace
