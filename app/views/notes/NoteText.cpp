/*
 * Converts note text between stored bytes and edited text, changing the encoding and the line
 * breaks in one pass each way. The text "a\nb" is 3 characters in the edit and 4 bytes when
 * stored.
 */
#include "views/notes/NoteText.h"

#include "win32/Windows1252.h"

namespace {

// from must not be empty, or the search would find the same place forever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        replaced.append(text.substr(start, found - start));
        replaced.append(to);
        start = found + from.size();
    }
    replaced.append(text.substr(start));
    return replaced;
}

} // namespace

std::string NoteTextFromBytes(std::string_view bytes)
{
    return ReplaceAll(Utf8FromWindows1252(bytes), "\r\n", "\n");
}

std::string NoteBytesFromText(std::string_view text)
{
    return Windows1252FromUtf8(ReplaceAll(text, "\n", "\r\n"));
}
