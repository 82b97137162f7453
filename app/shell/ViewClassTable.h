#pragma once

#include "win32/WinTypes.h"

class CView;

// A new view of the kind's own class; a kind whose class the program does not hold yet gets the
// base view made for that kind.
CView* CreateViewOfKind(WORD kind);
