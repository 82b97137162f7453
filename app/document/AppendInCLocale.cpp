/*
 * Formats text with a decimal point by switching only the calling thread's locale for the
 * duration, so other threads keep theirs.
 */
#include "document/AppendInCLocale.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

void AppendInCLocale(std::string& text, const char* format, ...)
{
    const locale_t previous = ::uselocale(CLocale());
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        const std::size_t start = text.size();
        // The extra byte takes vsnprintf's terminator and is trimmed afterwards: appending 1.5 to
        // an empty string sizes it to 4, then 3.
        text.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, args);
        text.resize(start + static_cast<std::size_t>(length));
    }
    va_end(args);
    ::uselocale(previous);
}
