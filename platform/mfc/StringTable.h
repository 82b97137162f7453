#pragma once

#include "mfc/CString.h"
#include "mfc/ResourceRegistry.h"
#include "win32/WinTypes.h"

// One entry of the program's string table: an id and its UTF-8 text.
struct StringResource {
    UINT id;
    const char* text;
};

template <>
struct ResourceKindOf<StringResource> {
    static constexpr ResourceKind kind = ResourceKind::String;
};

// FALSE, with an empty text, for an id without a string.
BOOL LoadString(UINT id, CString& text);
CString LoadString(UINT id);
// The status prompt of a command: its string up to the tool tip ("prompt\ntip").
CString CommandPrompt(UINT id);
