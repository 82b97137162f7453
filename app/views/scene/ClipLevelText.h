#pragma once

#include <cstdint>
#include <string>

// Clip levels are tenths of a percent (1000 = 100.0 %), shown with one decimal and a percent
// sign: "100.0%", "13.5%".
std::string FormatClipLevel(std::uint16_t level);

// A typed clip level, normalised: the level and its text, or why the text is refused (the message;
// the caption is "ERROR").
struct ClipLevelEntry {
    bool valid;
    std::uint32_t level;
    std::string text;
    std::string error;
};

// At most one trailing "%" is dropped; without a point, one trailing non-digit is dropped too;
// then only digits, optionally with a point and at most one digit after it, are taken.
ClipLevelEntry NormaliseClipLevel(const std::string& typed);

// The level of a list text ("12.5%" → 125); -1 when the text is not one.
std::int32_t ParseClipLevel(const std::string& text);
