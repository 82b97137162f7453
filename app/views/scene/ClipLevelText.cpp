/*
 * Converts clip levels between tenths of a percent and their text. Typed text is brought to one
 * normal form, and list texts take the same path but count only if they already have that form. A
 * refusal carries a message and the level 0.
 */
#include "views/scene/ClipLevelText.h"

#include "win32/CLocaleFormat.h"

#include <algorithm>
#include <cctype>

namespace {

// Typed texts are short (the entry box takes five characters); longer digit runs are refused
// before they could overflow.
constexpr std::size_t kLongestWholePart = 6;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

ClipLevelEntry Refused(const char* message)
{
    return {false, 0, {}, message};
}

} // namespace

std::string FormatClipLevel(std::uint16_t level)
{
    return FormatInCLocale("%u.%1u%%", static_cast<unsigned>(level / 10), static_cast<unsigned>(level % 10));
}

ClipLevelEntry NormaliseClipLevel(const std::string& typed)
{
    if (typed.empty()) {
        return Refused("No Clip Level");
    }
    std::string text = typed;
    if (text.back() == '%') {
        text.pop_back();
    }
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string tenth = point == std::string::npos ? std::string() : text.substr(point + 1);
    // With no point in the text, one stray last character is forgiven: "50x" gives "50.0%".
    if (point == std::string::npos && !whole.empty() && !IsDigit(whole.back())) {
        whole.pop_back();
    }
    // ".5" is read as "0.5".
    if (whole.empty() && point != std::string::npos) {
        whole = "0";
    }
    if (tenth.size() > 1) {
        return Refused("Too Many Decimal Places");
    }
    if (tenth.empty()) {
        tenth = "0";
    }
    // Six digits at most reach stoul: 999999 gives 9999990 tenths, which fits in 32 bits.
    if (!AllDigits(whole) || !AllDigits(tenth) || whole.size() > kLongestWholePart) {
        return Refused("Not a Clip Level");
    }
    const std::uint32_t level = static_cast<std::uint32_t>(std::stoul(whole)) * 10 + static_cast<std::uint32_t>(tenth[0] - '0');
    return {true, level, whole + "." + tenth + "%", {}};
}

std::int32_t ParseClipLevel(const std::string& text)
{
    // Comparing with the normalised text rejects looser spellings: "12.5%" gives 125, but "12.5"
    // and "12%" give -1.
    const ClipLevelEntry entry = NormaliseClipLevel(text);
    return entry.valid && entry.text == text ? static_cast<std::int32_t>(entry.level) : -1;
}
