#pragma once

#include "win32/WinTypes.h"

class QMenu;

// The state of a command's items in a scene view's popup menu, submenus included; nothing for an
// id the menu does not hold.

// A plain item: enabled or greyed, never given a check box.
void EnablePopupItem(QMenu& menu, UINT id, bool enabled);
// A check item: enabled or greyed, with its mark set or cleared.
void CheckPopupItem(QMenu& menu, UINT id, bool enabled, bool checked);
