#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#include <cstddef>

// The program's string table: ids to UTF-8 texts, installed once by the resources.
struct StringResource {
    UINT id;
    const char* text;
};

void SetStringTable(const StringResource* entries, std::size_t count);

// FALSE, with an empty text, for an id without a string.
BOOL LoadString(UINT id, CString& text);
CString LoadString(UINT id);
