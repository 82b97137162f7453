#pragma once

#include "win32/WinTypes.h"

class QMenu;

// The state of a command's item in a scene view's popup menu, submenus included; nothing for an
// id the menu does not hold.
void SetPopupItemState(QMenu& menu, UINT id, bool enabled, bool checked);
