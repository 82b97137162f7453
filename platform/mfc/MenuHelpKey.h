#pragma once

#include "win32/WindowTypes.h"

#include <QObject>

class QMenu;

// F1 on a highlighted menu item asks the frame for help on its command: a WM_HELP for a menu
// item, in place of the key's own work. Installed on a popup, whose child it becomes.
class MenuHelpKey final : public QObject {
public:
    static void Install(QMenu& menu, HWND frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuHelpKey(QMenu& menu, HWND frame);

    HWND frame_;
};
