/*
 * Feeds paths to the application's recent-file list and checks what the menu bar then shows of
 * them. The fixture fires aboutToShow on each top popup, collects the items whose command lies in
 * the recent-file range, and the tests compare these with entries built from the expected paths.
 * The list lives both in the application and in its profile, so ClearList empties both before a
 * test that needs an exact list. ShownItem only looks an item up, so ShownEntries has to run first
 * to bring the menu up to date.
 */
#include "shell/AppFixture.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/CDocument.h"
#include "mfc/CMenu.h"
#include "mfc/RecentFileMenu.h"
#include "resources/CommandIds.h"
#include "support/TestPicture.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    UINT id;
    std::string text;
    bool enabled;

    bool operator==(const Entry& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled;
    }
};

// GoogleTest prints a mismatching Entry through this operator, which it finds because it stands in
// the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << entry.id << " \"" << entry.text << "\"" << (entry.enabled ? "" : " greyed");
}

class RecentFiles : public StartedApp {
protected:
    // The recent-file items of the menu bar shown now, each after its update handler ran.
    std::vector<Entry> ShownEntries()
    {
        std::vector<Entry> entries;
        for (QAction* top : qobject_cast<QMainWindow*>(frame->Widget())->menuBar()->actions()) {
            QMenu* popup = top->menu();
            if (popup == nullptr) {
                continue;
            }
            emit popup->aboutToShow();
            // The items are read after the signal, since its handlers may add, remove or rename
            // entries.
            for (QAction* item : popup->actions()) {
                const UINT id = CommandOfAction(item);
                // The greyed placeholder of an empty list carries the first id of the range, so it
                // is collected as well.
                if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
                    entries.push_back({id, item->text().toStdString(), item->isEnabled()});
                }
            }
        }
        return entries;
    }

    // Searches one level deep and returns null when no item carries the id.
    QAction* ShownItem(UINT id)
    {
        for (QAction* top : qobject_cast<QMainWindow*>(frame->Widget())->menuBar()->actions()) {
            for (QAction* item : top->menu() != nullptr ? top->menu()->actions() : QList<QAction*>()) {
                if (CommandOfAction(item) == id) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    void ClearList()
    {
        // A null value deletes a profile entry, as in MFC; the reload below then finds nothing to
        // put in the list.
        for (int i = 1; i <= 6; ++i) {
            app.WriteProfileString("Recent File List", ("File" + std::to_string(i)).c_str(), nullptr);
        }
        app.LoadStdProfileSettings(6);
    }

    // Position decides both id and number: index 1 gives ID_FILE_MRU_FILE1 + 1 and a text that
    // begins with "&2 ". Names are shortened relative to the current folder.
    static std::vector<Entry> Expected(const std::vector<std::string>& paths)
    {
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            entries.push_back({static_cast<UINT>(ID_FILE_MRU_FILE1 + i),
                               "&" + std::to_string(i + 1) + " " +
                                   RecentFileDisplayName(paths[i], fs::current_path().string()),
                               true});
        }
        return entries;
    }
};

} // namespace

TEST_F(RecentFiles, TheShownMenuFollowsTheListInOrderWithoutDuplicatesAndAtMostSix)
{
    ClearList();
    EXPECT_EQ(ShownEntries(), (std::vector<Entry>{{ID_FILE_MRU_FILE1, "Recent File", false}}));
    // Seven names push out f1, leaving f7 down to f2. Adding f3 again moves it to the front
    // instead of repeating it, which gives f3, f7, f6, f5, f4, f2.
    for (const char* name : {"f1.kvd", "f2.kvd", "f3.kvd", "f4.kvd", "f5.kvd", "f6.kvd", "f7.kvd", "f3.kvd"}) {
        app.AddToRecentFileList(PathOf(name).c_str());
    }
    const std::vector<Entry> expected =
        Expected({PathOf("f3.kvd"), PathOf("f7.kvd"), PathOf("f6.kvd"), PathOf("f5.kvd"), PathOf("f4.kvd"),
                  PathOf("f2.kvd")});
    EXPECT_EQ(ShownEntries(), expected);
    QMenu* file = qobject_cast<QMainWindow*>(frame->Widget())->menuBar()->actions().at(0)->menu();
    // The popup is not open, so it is given its size here before it is grabbed and its item
    // rectangles are used.
    file->adjustSize();
    const QImage picture = file->grab().toImage();
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&1 ")) {
            EXPECT_GT(DistinctColours(picture, file->actionGeometry(action)), 1) << "the first entry shows its name";
        }
    }
    PictureFolder().Save(picture, "recent_files_menu.png");
    // The menu of the frame without documents follows as well.
    app.CloseAllDocuments(TRUE);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->GetShownMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(ShownEntries(), expected);
    ClearList();
    EXPECT_EQ(ShownEntries(), (std::vector<Entry>{{ID_FILE_MRU_FILE1, "Recent File", false}}));
}

TEST_F(RecentFiles, ChoosingTheSecondEntryOpensItsPath)
{
    const std::string first = PathOf("first.kvd");
    const std::string second = PathOf("second.kvd");
    // Both files must exist, because choosing an entry really opens it.
    fs::copy_file(TAV_SAMPLE, first);
    fs::copy_file(TAV_SAMPLE, second);
    app.AddToRecentFileList(first.c_str());
    app.AddToRecentFileList(second.c_str());
    ShownEntries();
    // The file added last stands first, so the second entry is the one added first.
    QAction* entry = ShownItem(ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetWindowText(), "Tessarine Viewer - " + first) << "the caption names the file read";
    ASSERT_FALSE(app.GetRecentFiles().empty());
    EXPECT_EQ(app.GetRecentFiles().front(), first) << "the opened file comes first";
    EXPECT_EQ(ShownEntries().front(), Expected({first}).front());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecentFiles, TheListSurvivesARestartThroughTheProfile)
{
    ClearList();
    app.AddToRecentFileList(PathOf("kept.kvd").c_str());
    app.AddToRecentFileList(PathOf("newer.kvd").c_str());
    // A copy, so the reload below cannot change what it is compared with.
    const std::vector<CString> before = app.GetRecentFiles();
    // Ends one run and begins the next within the same process: the list goes out to the profile
    // and is read from it again.
    app.ExitInstance();
    app.SetRegistryKey("Quorvane");
    app.LoadStdProfileSettings(6);
    EXPECT_EQ(app.GetRecentFiles(), before);
    EXPECT_EQ(ShownEntries(), Expected({PathOf("newer.kvd"), PathOf("kept.kvd")}));
}
