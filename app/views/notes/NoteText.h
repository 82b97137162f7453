#pragma once

#include <string>
#include <string_view>

// Notes are kept in files and exports as Windows-1252 bytes with CR LF line breaks, and shown and
// edited as Unicode with plain line feeds.
std::string NoteTextFromBytes(std::string_view bytes);
std::string NoteBytesFromText(std::string_view text);
