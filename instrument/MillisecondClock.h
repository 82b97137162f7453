#pragma once

#include "instrument/InstrumentContext.h"
#include "win32/WinTypes.h"

// Milliseconds on the context's clock, probing once for a clock that advances finely. The value
// wraps; compare times by their difference.
DWORD GetMilliseconds(InstrumentContext& context);
