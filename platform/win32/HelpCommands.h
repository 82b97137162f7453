#pragma once

#include "win32/WinTypes.h"

// What a request to the help viewer asks for.
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
// The search by keyword; the data is the keyword's text (empty: the search box alone).
constexpr UINT HELP_PARTIALKEY = 0x0105;
