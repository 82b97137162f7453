/*
 * Converts text both ways through code points: bytes go through the table and AppendUtf8, UTF-8
 * goes through DecodeUtf8 and ByteOf. Only 0x80 to 0x9F need the table, which is read by index one
 * way and searched the other.
 */
#include "win32/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the bytes are their own code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kReplacement = '?';

void AppendUtf8(std::string& text, char32_t code)
{
    // Three bytes are enough, as the callers' code points stay below 0x10000. 0xB0 becomes 0xC2
    // 0xB0.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char ByteOf(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return kReplacement;
}

// Decodes one UTF-8 character at text[at]; false (one byte consumed) when it is not well formed.
bool DecodeUtf8(std::string_view text, std::size_t& at, char32_t& code)
{
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The length comes from the lead byte's top bits; 0 marks a byte that cannot start a
    // character.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return false;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // 0xE2 0x82 0xAC gives 0x20AC, which ByteOf turns into 0x80.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is decoded afresh:
            // 0xC3 followed by "A" becomes "?A".
            ++at;
            return false;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += length;
    return true;
}

} // namespace

std::string Utf8FromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        AppendUtf8(text, value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : value);
    }
    return text;
}

std::string Windows1252FromUtf8(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        bytes += DecodeUtf8(text, at, code) ? ByteOf(code) : kReplacement;
    }
    return bytes;
}

bool Windows1252Holds(char32_t code)
{
    // A real "?" gives the same byte as a failed lookup, so it is tested first.
    return code == static_cast<char32_t>(kReplacement) || ByteOf(code) != kReplacement;
}
