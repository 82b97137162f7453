#pragma once

#include "win32/WindowTypes.h"

// Timers keyed by (window, id) on Qt timers of the GUI thread.
namespace WindowTimers {
// Starts or restarts the timer; 0 when no timer can be made (no application object, a window
// that is not live, or a call from another thread).
UINT_PTR Set(HWND hWnd, UINT_PTR id, UINT elapse);
BOOL Kill(HWND hWnd, UINT_PTR id);
void KillAll(HWND hWnd);
} // namespace WindowTimers
