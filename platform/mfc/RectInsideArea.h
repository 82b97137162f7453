#pragma once

#include "win32/WindowTypes.h"

// The rectangle brought inside an area of the given size whose origin is 0, 0: shrunk only where
// it is larger than the area (an inverted extent counts as 0), then moved in by as little as it
// takes. Any LONG values give a result without overflow.
RECT FitRectInsideArea(const RECT& rect, LONG areaWidth, LONG areaHeight);
