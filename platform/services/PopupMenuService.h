#pragma once

#include "win32/ServiceSlot.h"

class QAction;
class QMenu;
class QPoint;

// Every context menu of the program is shown through the installed service: the Qt popup by
// default; a test installs one that chooses an item for its scope.
class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    // Shows the menu at a screen point until an item is chosen or the menu is dismissed (null).
    virtual QAction* Exec(QMenu& menu, const QPoint& at) = 0;
};

ServiceSlot<PopupMenuService>& PopupMenuServiceSlot();

class ScopedPopupMenuService : public ScopedService<PopupMenuService> {
public:
    explicit ScopedPopupMenuService(PopupMenuService& service) : ScopedService(PopupMenuServiceSlot(), service) {}
};

QAction* ExecPopupMenu(QMenu& menu, const QPoint& at);
