/*
 * Checks how recent files are named and how they replace a placeholder item in a menu loaded from
 * a resource. The fixture installs the resource and loads the menu afresh for each test, and the
 * tests then compare a popup with a list of plain strings that ItemsOf() makes from its actions.
 * UpdateRecentFileMenu() is called several times on one menu, so each call has to find the entries
 * left by the one before.
 */
#include "mfc/AfxCommandIds.h"
#include "mfc/CMenu.h"
#include "mfc/FrameResources.h"
#include "mfc/RecentFileMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr UINT kMenuId = 9901;
constexpr UINT kOpen = 9911;
constexpr UINT kExit = 9912;
constexpr UINT kNested = 9913;

// The placeholder stands between a popup and a separator, so entries put in the wrong place show
// up. Help has no placeholder and repeats kOpen.
const MenuResource kMenus[] = {
    {kMenuId, {
        MenuPopup("&File", {
            MenuCommand(kOpen, "&Open..."),
            MenuSeparator(),
            MenuPopup("&More", {MenuCommand(kNested, "&Nested")}),
            MenuCommand(ID_FILE_MRU_FILE1, "Recent File"),
            MenuSeparator(),
            MenuCommand(kExit, "E&xit"),
        }),
        MenuPopup("&Help", {MenuCommand(kOpen, "&Open...")}),
    }},
};

// The items of a popup as "id text" ("-" for a separator), greyed ones marked.
std::vector<std::string> ItemsOf(const QMenu& menu)
{
    // A popup's own item carries command 0, so "&More" is listed as "0 &More".
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            items.emplace_back("-");
            continue;
        }
        std::string item = std::to_string(CommandOfAction(action)) + " " + action->text().toStdString();
        items.push_back(action->isEnabled() ? item : item + " (greyed)");
    }
    return items;
}

std::string Mru(int index, const std::string& text)
{
    return std::to_string(ID_FILE_MRU_FILE1 + static_cast<UINT>(index)) + " " + text;
}

class RecentFileMenuTest : public ::testing::Test {
protected:
    RecentFileMenuTest()
    {
        // LoadMenu() looks the id up among the installed resources, so this has to come first.
        InstallResources(kMenus, std::size(kMenus));
        menu.LoadMenu(kMenuId);
    }

    QMenu& File() { return *menu.GetSubMenu(0)->Menu(); }

    CMenu menu;
};

} // namespace

TEST(RecentFileDisplayName, NamesFilesOfTheCurrentFolderAloneAndShortensLongPaths)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // "/home/annex" begins with "/home/ann" but is another folder, so a bare prefix match would
    // fail. Long paths lose middle folders, yet the file name stays whole even when it is long by
    // itself. A single & would mark a shortcut key in a menu, so it is doubled.
    const Case cases[] = {
        {"/home/ann/run1.kvd", "run1.kvd"},
        {"/home/ann/sub/run1.kvd", "/home/ann/sub/run1.kvd"},
        {"/home/annex/run1.kvd", "/home/annex/run1.kvd"},
        {"/home/bob/measurements/2026/december/fibre-a/run1.kvd", "/home/.../fibre-a/run1.kvd"},
        {"/srv/a-folder-name-that-is-long/run1.kvd", "/srv/.../run1.kvd"},
        {"/srv/x/a-file-name-much-longer-than-thirty.kvd", "a-file-name-much-longer-than-thirty.kvd"},
        {"/home/ann/R&D.kvd", "R&&D.kvd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecentFileDisplayName(c.path, "/home/ann"), c.expected) << c.path;
    }
}

TEST_F(RecentFileMenuTest, EntriesTakeThePlaceholdersPlaceGrowShrinkAndEmptyToAGreyedItem)
{
    const std::vector<std::string> head = {std::to_string(kOpen) + " &Open...", "-", "0 &More"};
    const auto expect = [&](std::vector<std::string> entries) {
        std::vector<std::string> items = head;
        items.insert(items.end(), entries.begin(), entries.end());
        items.insert(items.end(), {"-", std::to_string(kExit) + " E&xit"});
        EXPECT_EQ(ItemsOf(File()), items);
    };
    ASSERT_TRUE(UpdateRecentFileMenu(menu, {"/d/a.kvd", "/d/b.kvd", "/e/c.kvd"}, "/d"));
    expect({Mru(0, "&1 a.kvd"), Mru(1, "&2 b.kvd"), Mru(2, "&3 /e/c.kvd")});
    ASSERT_TRUE(UpdateRecentFileMenu(menu, {"/e/c.kvd"}, "/d"));
    expect({Mru(0, "&1 /e/c.kvd")});
    // An empty list brings the placeholder back under the first id, which lets the next call find
    // its place again.
    ASSERT_TRUE(UpdateRecentFileMenu(menu, {}, "/d"));
    expect({Mru(0, "Recent File (greyed)")});
    ASSERT_TRUE(UpdateRecentFileMenu(menu, {"/d/a.kvd", "/d/b.kvd"}, "/d"));
    expect({Mru(0, "&1 a.kvd"), Mru(1, "&2 b.kvd")});
}

TEST_F(RecentFileMenuTest, AMenuWithoutThePlaceholderIsLeftAlone)
{
    CMenu help;
    // Attach() wraps the existing Help popup; Detach() below hands it back before the wrapper goes
    // out of scope.
    ASSERT_TRUE(help.Attach(menu.GetSubMenu(1)->Menu()));
    EXPECT_FALSE(UpdateRecentFileMenu(help, {"/d/a.kvd"}, "/d"));
    EXPECT_EQ(ItemsOf(*help.Detach()), (std::vector<std::string>{std::to_string(kOpen) + " &Open..."}));
}

TEST_F(RecentFileMenuTest, ItemsAreInsertedRenamedAndRemovedByCommandInWhicheverPopupHoldsThem)
{
    // The command is looked up through nested popups, and the new item goes in front of it.
    // ModifyMenu() then replaces both id and text, so kNested can no longer be found.
    EXPECT_TRUE(menu.InsertMenu(kNested, MF_BYCOMMAND | MF_GRAYED, 9920, "&First"));
    EXPECT_TRUE(menu.ModifyMenu(kNested, MF_BYCOMMAND, 9921, "&Renamed"));
    // Positions count separators: 0 is Open, 1 the separator, 2 the popup.
    QMenu& more = *File().actions().at(2)->menu();
    EXPECT_EQ(ItemsOf(more), (std::vector<std::string>{"9920 &First (greyed)", "9921 &Renamed"}));
    EXPECT_TRUE(menu.RemoveMenu(9920, MF_BYCOMMAND));
    EXPECT_EQ(ItemsOf(more), (std::vector<std::string>{"9921 &Renamed"}));
    EXPECT_FALSE(menu.RemoveMenu(9920, MF_BYCOMMAND));
    EXPECT_FALSE(menu.InsertMenu(9920, MF_BYCOMMAND, 9922, "Nowhere"));
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(2), static_cast<UINT>(-1)) << "a popup";
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(1), 0u) << "a separator";
}
