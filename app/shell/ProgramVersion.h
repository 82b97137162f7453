#pragma once

#include "win32/WinTypes.h"

// Compares a workspace file's version with the program's, deciding by the lowest byte that
// differs: 0 equal, -1 when the program's byte is the greater, +1 when it is the smaller or when
// only the highest byte differs.
int CompareVersion(DWORD version, DWORD programVersion);
