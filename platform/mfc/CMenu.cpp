#include "mfc/CMenu.h"

#include "mfc/CWnd.h"
#include "services/PopupMenuService.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr const char* kCommandProperty = "tavCommand";

QAction* FindIn(const QMenu& menu, UINT id)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindIn(*action->menu(), id)) {
                return found;
            }
        } else if (CommandOfAction(action) == id && id != 0) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

void SetActionCommand(QAction& action, UINT id)
{
    action.setProperty(kCommandProperty, id);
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
    for (const auto& sub : subMenus_) {
        if (sub->Menu() == popup) {
            return sub.get();
        }
    }
    subMenus_.push_back(std::unique_ptr<CMenu>(new CMenu(popup)));
    return subMenus_.back().get();
}

QMenu* CMenu::Menu() const
{
    return menu_.data();
}

int CMenu::GetMenuItemCount() const
{
    return menu_ != nullptr ? menu_->actions().size() : -1;
}

QAction* CMenu::FindCommand(UINT id) const
{
    return menu_ != nullptr ? FindIn(*menu_, id) : nullptr;
}

int CMenu::CheckMenuItem(UINT id, UINT flags)
{
    QAction* action = FindCommand(id);
    if (action == nullptr) {
        return -1;
    }
    const int previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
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
    const int previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT /*flags*/, int x, int y, CWnd* owner)
{
    if (menu_ == nullptr || owner == nullptr) {
        return FALSE;
    }
    const UINT chosen = CommandOfAction(ExecPopupMenu(*menu_, QPoint(x, y)));
    if (chosen != 0) {
        owner->PostMessage(WM_COMMAND, chosen, 0);
    }
    return TRUE;
}
