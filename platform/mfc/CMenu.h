#pragma once

#include "mfc/FrameResources.h"
#include "win32/WindowTypes.h"

#include <QPointer>
#include <memory>
#include <vector>

class CWnd;
class QAction;
class QMenu;
class QWidget;

// Flags of CheckMenuItem, EnableMenuItem and TrackPopupMenu.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// A menu loaded from a menu resource: its top-level popups as submenus. A context menu shows the
// item states its owner set, nothing more; the chosen command goes to the owner window as a
// WM_COMMAND, where its update handler runs first.
class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT resourceId);
    BOOL DestroyMenu();
    // Works on a menu owned elsewhere (a menu bar's popup) until Detach.
    BOOL Attach(QMenu* menu);
    QMenu* Detach();
    // The popup at a position of the menu, or null; it lives as long as this menu.
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;
    // The command of the item at the position; 0 for a separator, -1 for a popup or no item.
    UINT GetMenuItemID(int position) const;
    // A command item (MF_STRING, MF_GRAYED) put before the item at a position (MF_BYPOSITION; at
    // the end when past it) or before the item of a command (MF_BYCOMMAND, in whichever popup
    // holds it).
    BOOL InsertMenu(UINT position, UINT flags, UINT id, const char* text);
    BOOL RemoveMenu(UINT position, UINT flags);
    // Gives the item a new command, text and state.
    BOOL ModifyMenu(UINT position, UINT flags, UINT id, const char* text);
    // The previous state, or -1 when no item has the id.
    int CheckMenuItem(UINT id, UINT flags);
    int EnableMenuItem(UINT id, UINT flags);
    // Shows the popup at the screen point and posts the chosen command to the owner.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

    QMenu* Menu() const;

private:
    explicit CMenu(QMenu* popup);
    QAction* FindCommand(UINT id) const;
    // The item a position or command names, and the menu that holds it; null when none.
    QAction* FindItem(UINT position, UINT flags, QMenu** holder) const;

    QPointer<QMenu> menu_;
    bool owned_ = false;
    std::vector<std::unique_ptr<CMenu>> subMenus_;
};

// The items of a menu resource added to a Qt menu; each action carries its command id.
void AddMenuItems(QMenu& menu, const std::vector<MenuItemResource>& items);
// The command id of a menu or toolbar action, 0 for a popup or separator.
UINT CommandOfAction(const QAction* action);
void SetActionCommand(QAction& action, UINT id);
