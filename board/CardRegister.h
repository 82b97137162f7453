#pragma once

#include <array>
#include <cstdint>

// Register offsets within a card's block of eight bus addresses.
enum class CardRegister : std::uint8_t {
    SampleLow = 0,
    Control = 1,
    Status = 2,
    ModeLow = 3,
    FineLow = 4,
    FineHigh = 5,
    OptionsOrSampleHigh = 6,
    ModeHigh = 7,
};

constexpr std::array<std::uint8_t, 4> kCardBase{0x40, 0x48, 0x60, 0x68};

constexpr std::uint8_t CardAddress(unsigned card, CardRegister reg)
{
    return static_cast<std::uint8_t>(kCardBase[card] + static_cast<std::uint8_t>(reg));
}
