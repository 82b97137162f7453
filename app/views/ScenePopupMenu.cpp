/*
 * Sets the enabled and checked state of the actions carrying a command id, descending into
 * submenus; actions become checkable first so the check can show.
 */
#include "views/ScenePopupMenu.h"

#include "mfc/CMenu.h"

#include <QAction>
#include <QMenu>

void SetPopupItemState(QMenu& menu, UINT id, bool enabled, bool checked)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            SetPopupItemState(*action->menu(), id, enabled, checked);
        } else if (CommandOfAction(action) == id) {
            action->setEnabled(enabled);
            action->setCheckable(true);
            action->setChecked(checked);
        }
    }
}
