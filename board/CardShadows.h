#pragma once

#include <cstdint>

// Copies of a card's write-only registers, so that one field can change without the others.
struct CardShadows {
    std::uint8_t control = 0x0F;
    std::uint8_t fineLow = 0x01;
    std::uint8_t fineHigh = 0x80;
    std::uint8_t options = 0x30;
};
