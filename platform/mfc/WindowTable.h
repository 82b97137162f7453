#pragma once

#include "win32/WindowTypes.h"

class CWnd;

// The live windows by handle. Handles are never reused, so a stale handle finds nothing.
// Safe to call from any thread; the window itself is used on the GUI thread only.
namespace WindowTable {
HWND Register(CWnd* window);
void Unregister(HWND hWnd);
CWnd* Lookup(HWND hWnd);
} // namespace WindowTable
