/*
 * Sets the state of the popup items that carry a command id, found by a recursive walk through the
 * menu.
 */
#include "views/scene/ScenePopupMenu.h"

#include "mfc/CMenu.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

void ForEachItemOf(QMenu& menu, UINT id, const std::function<void(QAction&)>& apply)
{
    for (QAction* action : menu.actions()) {
        // An action that opens a submenu is walked into, and its own id is not compared.
        if (action->menu() != nullptr) {
            ForEachItemOf(*action->menu(), id, apply);
        } else if (CommandOfAction(action) == id) {
            apply(*action);
        }
    }
}

} // namespace

void EnablePopupItem(QMenu& menu, UINT id, bool enabled)
{
    ForEachItemOf(menu, id, [enabled](QAction& action) { action.setEnabled(enabled); });
}

void CheckPopupItem(QMenu& menu, UINT id, bool enabled, bool checked)
{
    ForEachItemOf(menu, id, [enabled, checked](QAction& action) {
        action.setEnabled(enabled);
        // An action that is not checkable shows no mark, so this comes with every check item.
        action.setCheckable(true);
        action.setChecked(checked);
    });
}
