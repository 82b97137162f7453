#pragma once

#include "win32/Win32Api.h"

// Text for a developer watching the program. Written to stderr when the environment variable
// TAV_DEBUG_OUTPUT is set; dropped otherwise.
TAV_WIN32_API void OutputDebugString(const char* text);
