/*
 * Formats printf-style text one conversion at a time: literal text is copied, a conversion is
 * parsed, its value is read from the argument list with the matching type, and snprintf renders it
 * alone. The parser and the value readers share one argument list by reference, so they must take
 * from it in the order the format sets. Rendering runs with the thread switched to the "C" locale
 * and back again afterwards; number parsing hands that locale straight to strtod_l and leaves the
 * thread's own alone.
 */
#include "win32/CLocaleFormat.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Created on the first call and kept for the life of the process, so no thread can be left using a
// freed locale.
locale_t CLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() : previous_(::uselocale(CLocale())) {}
    ~CLocaleScope() { ::uselocale(previous_); }
    // A copy would restore the old locale when destroyed, while the first scope is still meant to
    // hold.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

// One conversion of a format: its flags, width, precision and length as written ('*' resolved
// from the arguments), and its conversion character.
struct Conversion {
    std::string spec;
    std::string length;
    char type = '\0';
};

bool IsFloatingType(char type)
{
    return std::strchr("fFeEgGaA", type) != nullptr;
}

// Reads the conversion after a '%' from `format`, taking '*' widths and precisions from `args`;
// `format` ends past it.
Conversion ReadConversion(const char*& format, va_list& args)
{
    Conversion conversion;
    conversion.spec = "%";
    // The terminator is checked separately because strchr also finds the null character that ends
    // its own string.
    while (*format != '\0' && std::strchr("-+ #0'", *format) != nullptr) {
        conversion.spec += *format++;
    }
    if (*format == '*') {
        ++format;
        const int width = va_arg(args, int);
        // A negative width means left alignment: "%*d" with -5 and 42 is rendered as "%-5d".
        conversion.spec += (width < 0 ? "-" : "") + std::to_string(width < 0 ? -static_cast<long>(width) : width);
    }
    while (std::isdigit(static_cast<unsigned char>(*format)) != 0) {
        conversion.spec += *format++;
    }
    if (*format == '.') {
        ++format;
        if (*format == '*') {
            ++format;
            const int precision = va_arg(args, int);
            // A negative precision counts as none given, so even the point is left out.
            conversion.spec += precision >= 0 ? "." + std::to_string(precision) : "";
        } else {
            conversion.spec += '.';
        }
        while (std::isdigit(static_cast<unsigned char>(*format)) != 0) {
            conversion.spec += *format++;
        }
    }
    while (*format != '\0' && std::strchr("hlLqjzt", *format) != nullptr) {
        conversion.length += *format++;
    }
    conversion.type = *format;
    if (*format != '\0') {
        ++format;
    }
    return conversion;
}

// snprintf runs twice: first to learn the length, then to write into a buffer with one more place
// for its terminator, which the resize drops. `value` must have the type that the length and
// conversion character name. An error or an empty result gives an empty string.
template <typename Value>
std::string Formatted(const Conversion& conversion, Value value)
{
    const std::string spec = conversion.spec + conversion.length + conversion.type;
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A finite negative number whose shown digits are all zero reads as zero does, without a sign.
template <typename Value>
std::string FormattedFloating(const Conversion& conversion, Value value)
{
    std::string text = Formatted(conversion, value);
    const bool hex = conversion.type == 'a' || conversion.type == 'A';
    if (hex || !std::signbit(value) || !std::isfinite(value)) {
        return text;
    }
    const std::string digits = text.substr(0, text.find_first_of("eE"));
    // With "%.2f", -0.004 first gives "-0.00", so 0 is formatted in its place and gives "0.00";
    // -0.01 shows a 1 and stays. Reusing the conversion keeps the width and flags.
    return digits.find_first_of("123456789") == std::string::npos ? Formatted(conversion, Value{0}) : text;
}

// Lengths q and j are read as long long and rendered with "ll"; z and t are read as long and
// rendered with "l". Shorter types arrive promoted to int, and h or hh stays in the conversion for
// snprintf to narrow: 300 under "%hhu" gives 44.
std::string FormattedInteger(const Conversion& conversion, va_list& args)
{
    const bool isSigned = conversion.type == 'd' || conversion.type == 'i';
    const std::string& length = conversion.length;
    if (length == "ll" || length == "q" || length == "j") {
        return isSigned ? Formatted(Conversion{conversion.spec, "ll", conversion.type}, va_arg(args, long long))
                        : Formatted(Conversion{conversion.spec, "ll", conversion.type}, va_arg(args, unsigned long long));
    }
    if (length == "l" || length == "z" || length == "t") {
        return isSigned ? Formatted(Conversion{conversion.spec, "l", conversion.type}, va_arg(args, long))
                        : Formatted(Conversion{conversion.spec, "l", conversion.type}, va_arg(args, unsigned long));
    }
    return isSigned ? Formatted(conversion, va_arg(args, int)) : Formatted(conversion, va_arg(args, unsigned int));
}

// The text of one conversion, taking its value from `args`.
std::string FormattedArgument(const Conversion& conversion, va_list& args)
{
    switch (conversion.type) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        return FormattedInteger(conversion, args);
    case 'c':
        return Formatted(Conversion{conversion.spec, "", 'c'}, va_arg(args, int));
    case 's':
        return Formatted(Conversion{conversion.spec, "", 's'}, va_arg(args, const char*));
    case 'p':
        return Formatted(Conversion{conversion.spec, "", 'p'}, va_arg(args, void*));
    // The pointer is still taken, so that the arguments after it line up with their conversions.
    case 'n':
        // Writing through an argument is never wanted from a text.
        va_arg(args, void*);
        return {};
    case '%':
        return "%";
    default:
        break;
    }
    if (IsFloatingType(conversion.type)) {
        return conversion.length == "L" ? FormattedFloating(conversion, va_arg(args, long double))
                                        : FormattedFloating(Conversion{conversion.spec, "", conversion.type},
                                                            va_arg(args, double));
    }
    return conversion.spec + conversion.length + conversion.type;
}

void AppendFormatted(std::string& text, const char* format, va_list args)
{
    const CLocaleScope scope;
    va_list remaining;
    va_copy(remaining, args);
    while (*format != '\0') {
        const char* percent = std::strchr(format, '%');
        if (percent == nullptr) {
            text += format;
            break;
        }
        text.append(format, percent);
        format = percent + 1;
        // ReadConversion finishes before the value is read, so '*' widths and precisions leave the
        // list ahead of the value they belong to.
        text += FormattedArgument(ReadConversion(format, remaining), remaining);
    }
    va_end(remaining);
}

} // namespace

void AppendInCLocale(std::string& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatted(text, format, args);
    va_end(args);
}

std::string FormatInCLocale(const char* format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    AppendFormatted(text, format, args);
    va_end(args);
    return text;
}

double ParseDoubleInCLocale(const char* text, char** end)
{
    return ::strtod_l(text, end, CLocale());
}
