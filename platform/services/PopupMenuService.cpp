/*
 * Shows a context menu through the installed service, which by default is Qt's own blocking popup.
 */
#include "services/PopupMenuService.h"

#include <QMenu>

namespace {

class QtPopupMenuService final : public PopupMenuService {
public:
    QAction* Exec(QMenu& menu, const QPoint& at) override { return menu.exec(at); }
};

} // namespace

ServiceSlot<PopupMenuService>& PopupMenuServiceSlot()
{
    static QtPopupMenuService qtService;
    static ServiceSlot<PopupMenuService> slot(&qtService);
    return slot;
}

// The result is null when the menu is dismissed, so callers must test it before use.
QAction* ExecPopupMenu(QMenu& menu, const QPoint& at)
{
    return PopupMenuServiceSlot().Get()->Exec(menu, at);
}
