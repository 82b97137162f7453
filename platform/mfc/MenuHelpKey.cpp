/*
 * Filters a popup's key presses and turns a plain F1 on a command into a WM_HELP to the frame;
 * everything else passes on to the menu.
 */
#include "mfc/MenuHelpKey.h"

#include "mfc/CMenu.h"
#include "mfc/CWnd.h"
#include "win32/HelpCommands.h"

#include <QKeyEvent>
#include <QMenu>

void MenuHelpKey::Install(QMenu& menu, HWND frame)
{
    // The menu is the filter's parent and deletes it, so nobody else needs to keep the pointer.
    menu.installEventFilter(new MenuHelpKey(menu, frame));
}

MenuHelpKey::MenuHelpKey(QMenu& menu, HWND frame) : QObject(&menu), frame_(frame) {}

bool MenuHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* menu = qobject_cast<QMenu*>(watched);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || menu == nullptr) {
        return false;
    }
    const UINT command = CommandOfAction(menu->activeAction());
    if (command == 0) {
        return false;
    }
    // SendMessage returns only once the message is handled, so a local record can be passed by
    // address.
    HELPINFO info{HELPINFO_MENUITEM, static_cast<int>(command)};
    ::SendMessage(frame_, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}
