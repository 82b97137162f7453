/*
 * Wraps a Qt menu whose actions carry their command id as a property. Lookups by command go
 * through FindIn, which descends into popups, while positions count only the top level of the
 * wrapped menu. A menu made by LoadMenu is deleted together with the object; one taken by Attach
 * or wrapped by GetSubMenu is left to its owner. The menu is held through a QPointer, so one
 * deleted elsewhere reads as null.
 */
#include "mfc/CMenu.h"

#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "services/PopupMenuService.h"

#include <QAction>
#include <QMenu>

namespace {

// An action that never had this property set converts to 0, which is why separators and popups
// read as command 0.
constexpr const char* kCommandProperty = "tavCommand";

constexpr UINT kNoItem = static_cast<UINT>(-1);

// The item of a command and the menu that holds it, searching popups too.
QAction* FindIn(QMenu& menu, UINT id, QMenu** holder = nullptr)
{
    // The search runs depth first in menu order, so with a duplicate id the first match wins. Id 0
    // is ruled out because separators read as 0.
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindIn(*action->menu(), id, holder)) {
                return found;
            }
        } else if (CommandOfAction(action) == id && id != 0) {
            if (holder != nullptr) {
                *holder = &menu;
            }
            return action;
        }
    }
    return nullptr;
}

void SetItem(QAction& action, UINT flags, UINT id, const char* text)
{
    action.setText(QString::fromUtf8(text != nullptr ? text : ""));
    // Either flag disables the item: flags 0x0401, by position and grayed, share bit 0x0001 with
    // the mask 0x0003.
    action.setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    SetActionCommand(action, id);
}

} // namespace

void SetActionCommand(QAction& action, UINT id)
{
    action.setProperty(kCommandProperty, id);
    // The message pane shows the prompt while the item is highlighted; context help shows it too.
    const QString prompt = QString::fromStdString(CommandPrompt(id));
    action.setStatusTip(prompt);
    action.setWhatsThis(prompt);
}

UINT CommandOfAction(const QAction* action)
{
    return action != nullptr ? action->property(kCommandProperty).toUInt() : 0;
}

void AddMenuItems(QMenu& menu, const std::vector<MenuItemResource>& items)
{
    for (const MenuItemResource& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (item.IsPopup()) {
            // Each popup is a child of the menu it is added to, so deleting the top menu frees the
            // whole tree.
            AddMenuItems(*menu.addMenu(QString::fromUtf8(item.text)), item.popup);
        } else {
            SetActionCommand(*menu.addAction(QString::fromUtf8(item.text)), item.id);
        }
    }
}

CMenu::CMenu() = default;

CMenu::CMenu(QMenu* popup) : menu_(popup) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    const MenuResource* resource = FindResource<MenuResource>(resourceId);
    // A menu that is already held is not replaced; it has to be released first.
    if (resource == nullptr || menu_ != nullptr) {
        return FALSE;
    }
    menu_ = new QMenu;
    owned_ = true;
    AddMenuItems(*menu_, resource->popups);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    // The wrappers are dropped even when the Qt menu has already gone, so pointers from GetSubMenu
    // end here.
    subMenus_.clear();
    if (menu_ == nullptr) {
        return FALSE;
    }
    if (owned_) {
        delete menu_.data();
    }
    menu_ = nullptr;
    owned_ = false;
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position)
{
    if (menu_ == nullptr || position < 0 || position >= menu_->actions().size()) {
        return nullptr;
    }
    QMenu* popup = menu_->actions().at(position)->menu();
    if (popup == nullptr) {
        return nullptr;
    }
    // A popup wrapped before gets the same wrapper again. The unique_ptr keeps its address valid
    // when the vector grows.
    for (const auto& sub : subMenus_) {
        if (sub->Menu() == popup) {
            return sub.get();
        }
    }
    subMenus_.push_back(std::unique_ptr<CMenu>(new CMenu(popup)));
    return subMenus_.back().get();
}

BOOL CMenu::Attach(QMenu* menu)
{
    if (menu == nullptr || menu_ != nullptr) {
        return FALSE;
    }
    menu_ = menu;
    owned_ = false;
    return TRUE;
}

QMenu* CMenu::Detach()
{
    // A loaded menu is not handed out: the result is null and this object goes on owning it.
    QMenu* menu = owned_ ? nullptr : menu_.data();
    if (menu != nullptr) {
        subMenus_.clear();
        menu_ = nullptr;
    }
    return menu;
}

QMenu* CMenu::Menu() const
{
    return menu_.data();
}

int CMenu::GetMenuItemCount() const
{
    return menu_ != nullptr ? menu_->actions().size() : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (menu_ == nullptr || position < 0 || position >= menu_->actions().size()) {
        return kNoItem;
    }
    const QAction* action = menu_->actions().at(position);
    return action->menu() != nullptr ? kNoItem : CommandOfAction(action);
}

QAction* CMenu::FindCommand(UINT id) const
{
    return menu_ != nullptr ? FindIn(*menu_, id) : nullptr;
}

// By command, the holder is set only when the item is found. By position it is set even when the
// position is past the end, so InsertMenu can tell an append from an unknown command.
QAction* CMenu::FindItem(UINT position, UINT flags, QMenu** holder) const
{
    if (menu_ == nullptr) {
        return nullptr;
    }
    if ((flags & MF_BYPOSITION) == 0) {
        return FindIn(*menu_, position, holder);
    }
    *holder = menu_.data();
    const QList<QAction*> items = menu_->actions();
    return position < static_cast<UINT>(items.size()) ? items.at(static_cast<int>(position)) : nullptr;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const char* text)
{
    QMenu* holder = nullptr;
    QAction* before = FindItem(position, flags, &holder);
    if (holder == nullptr) {
        return FALSE;
    }
    auto* action = new QAction(holder);
    SetItem(*action, flags, id, text);
    // With three items, position 3 gives a null item, and Qt then appends the new action.
    holder->insertAction(before, action);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    QMenu* holder = nullptr;
    QAction* action = FindItem(position, flags, &holder);
    if (action == nullptr) {
        return FALSE;
    }
    holder->removeAction(action);
    // A popup stays with its owner; a command item goes once the event that removed it is done.
    if (action->menu() == nullptr && action->parent() == holder) {
        action->deleteLater();
    }
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT id, const char* text)
{
    QMenu* holder = nullptr;
    QAction* action = FindItem(position, flags, &holder);
    // A popup is refused, as it carries no command that could be replaced.
    if (action == nullptr || action->menu() != nullptr) {
        return FALSE;
    }
    SetItem(*action, flags, id, text);
    return TRUE;
}

int CMenu::CheckMenuItem(UINT id, UINT flags)
{
    QAction* action = FindCommand(id);
    if (action == nullptr) {
        return -1;
    }
    const int previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Only a checkable action can be checked, so this precedes setChecked.
    action->setCheckable(true);
    action->setChecked((flags & MF_CHECKED) != 0);
    return previous;
}

int CMenu::EnableMenuItem(UINT id, UINT flags)
{
    QAction* action = FindCommand(id);
    if (action == nullptr) {
        return -1;
    }
    // A disabled item reports MF_GRAYED, whichever of the two flags disabled it.
    const int previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT /*flags*/, int x, int y, CWnd* owner)
{
    if (menu_ == nullptr || owner == nullptr) {
        return FALSE;
    }
    // No action, or one without a command, gives 0 and posts nothing; the result is TRUE either
    // way.
    const UINT chosen = CommandOfAction(ExecPopupMenu(*menu_, QPoint(x, y)));
    if (chosen != 0) {
        owner->PostMessage(WM_COMMAND, chosen, 0);
    }
    return TRUE;
}
