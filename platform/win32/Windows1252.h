#pragma once

#include "win32/Win32Api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The one converter between the program's text (UTF-8) and the bytes it writes to and reads from
// files, records, logs, exports and the clipboard (Windows-1252, as the original wrote them:
// "°" is 0xB0, "µ" is 0xB5). The five bytes that have no character in Windows-1252 stand for the
// control characters of the same code, as on the original platform, so every byte survives a
// round trip. A character Windows-1252 cannot hold, and a byte sequence that is not UTF-8,
// become "?".
TAV_WIN32_API std::string Utf8FromWindows1252(std::string_view bytes);
TAV_WIN32_API std::string Windows1252FromUtf8(std::string_view text);
// True when the character has a byte of its own in Windows-1252.
TAV_WIN32_API bool Windows1252Holds(char32_t code);

// The text of a record's fixed text field, read no further than the field holds.
template <std::size_t N>
std::string Utf8FromWindows1252Field(const char (&field)[N])
{
    return Utf8FromWindows1252(std::string_view(field, strnlen(field, N)));
}

// The text into a record's fixed text field, cut to leave room for its zero, the rest zeroed.
template <std::size_t N>
void StoreWindows1252Field(std::string_view text, char (&field)[N])
{
    const std::string bytes = Windows1252FromUtf8(text).substr(0, N - 1);
    std::fill(std::begin(field), std::end(field), '\0');
    std::copy(bytes.begin(), bytes.end(), field);
}
