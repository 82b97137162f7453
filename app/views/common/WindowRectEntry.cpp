/*
 * Turns a window placement into one line of profile text and back, and measures its rectangle.
 * Parsing reads all five fields before it builds an entry, so one bad field gives the complete
 * default and no mixture. The size arithmetic runs in long long and is clamped, because extreme
 * edges read from text could overflow LONG.
 */
#include "views/common/WindowRectEntry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kFieldCount = 5;

// One whole number of int range, followed by a comma unless it is the last field (after which
// anything may follow).
bool ParseField(const char*& cursor, bool last, long& value)
{
    char* end = nullptr;
    // strtol reports overflow through errno and does not reset it on success.
    errno = 0;
    value = std::strtol(cursor, &end, 10);
    // long can be wider than int, so the range is tested separately.
    if (end == cursor || errno != 0 || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max() || (!last && *end != ',')) {
        return false;
    }
    cursor = last ? end : end + 1;
    return true;
}

LONG Clamped(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

} // namespace

POINT WindowRectEntry::InclusiveSize() const
{
    // Edges 0 and 300 give 301 here, but 300 from Width. SetInclusiveSize takes the 1 off again:
    // left 0 and size 301 put right back at 300.
    return POINT{Clamped(static_cast<long long>(rect.right) - rect.left + 1),
                 Clamped(static_cast<long long>(rect.bottom) - rect.top + 1)};
}

void WindowRectEntry::SetInclusiveSize(const POINT& size)
{
    rect.right = Clamped(static_cast<long long>(rect.left) + size.x - 1);
    rect.bottom = Clamped(static_cast<long long>(rect.top) + size.y - 1);
}

LONG WindowRectEntry::Width() const
{
    return Clamped(static_cast<long long>(rect.right) - rect.left);
}

LONG WindowRectEntry::Height() const
{
    return Clamped(static_cast<long long>(rect.bottom) - rect.top);
}

WindowRectEntry ParseWindowRectEntry(const CString& text)
{
    long fields[kFieldCount] = {};
    const char* cursor = text.c_str();
    for (int i = 0; i < kFieldCount; ++i) {
        // "10,20,310" fails at the third field, where a comma has to follow.
        if (!ParseField(cursor, i + 1 == kFieldCount, fields[i])) {
            return WindowRectEntry{};
        }
    }
    WindowRectEntry entry;
    entry.rect = RECT{static_cast<LONG>(fields[0]), static_cast<LONG>(fields[1]), static_cast<LONG>(fields[2]),
                      static_cast<LONG>(fields[3])};
    entry.showCmd = static_cast<UINT>(fields[4]);
    return entry;
}

CString FormatWindowRectEntry(const WINDOWPLACEMENT& placement)
{
    const RECT& rect = placement.rcNormalPosition;
    // showCmd is written as an int, since ParseField refuses numbers above the int range.
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + "," + std::to_string(static_cast<int>(placement.showCmd));
}
