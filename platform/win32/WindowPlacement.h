#pragma once

#include "win32/WindowTypes.h"

// Where a frame window stands: its show state and its normal (restored) rectangle, kept also while
// the window is minimised or maximised. 44 bytes, as the length field says.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

constexpr UINT kWindowPlacementLength = 44;
static_assert(sizeof(WINDOWPLACEMENT) == kWindowPlacementLength);

// Show commands of a placement.
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MINIMIZE = 6;
