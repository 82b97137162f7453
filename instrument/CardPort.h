#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The card's port address and the register block (card index) it selects on the board bus.
inline std::optional<std::uint16_t> CardIndexOfPort(int port)
{
    constexpr std::array<int, 4> kPorts{0x300, 0x308, 0x320, 0x328};
    for (std::uint16_t index = 0; index < kPorts.size(); ++index) {
        if (kPorts[index] == port) {
            return index;
        }
    }
    return std::nullopt;
}
