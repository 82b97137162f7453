#pragma once

#include "win32/WinTypes.h"

// Help requests: the command (HELP_*) and data the help viewer is asked for.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_FINDER = 0x000B;
// The search by keyword; data 0 is the empty keyword (the search alone).
constexpr UINT HELP_PARTIALKEY = 0x0105;

// Context help asked of a window: a help command (lParam the topic, 0 for the window's own) and a
// help hit test; a window that answers with a topic takes the request.
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_HELPHITTEST = 0x0366;

// Help asked with F1: lParam points to what it is asked for (a highlighted menu item's command).
constexpr UINT WM_HELP = 0x0053;
constexpr int HELPINFO_WINDOW = 1;
constexpr int HELPINFO_MENUITEM = 2;

// Help context ids: a command's is its id plus HID_BASE_COMMAND, a dialog control's its id plus
// HID_BASE_CONTROL.
constexpr DWORD HID_BASE_COMMAND = 0x10000;
constexpr DWORD HID_BASE_CONTROL = 0x50000;

struct HELPINFO {
    int iContextType;
    int iCtrlId;
};
