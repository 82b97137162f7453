#pragma once

#include "win32/WinTypes.h"

#include <array>

// The view kinds the program registers in the main frame's table: the document template (and
// resource) id, the windows of the kind allowed at once and the message shown at that limit
// (0: the first window is brought forward silently).
struct ViewKindRow {
    WORD kind;
    UINT templateId;
    int maxOpen;
    UINT limitMessage;
};

extern const std::array<ViewKindRow, 8> kViewKindRows;
