#pragma once

#include "win32/Win32Api.h"

#include <string>

// printf-style formatting and number parsing in the "C" locale (decimal point "."), whatever the
// process locale is: every number the program writes or reads as text goes through here.

// Appends the formatted text.
TAV_WIN32_API void AppendInCLocale(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
TAV_WIN32_API std::string FormatInCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));
// strtod in the "C" locale.
TAV_WIN32_API double ParseDoubleInCLocale(const char* text, char** end);
