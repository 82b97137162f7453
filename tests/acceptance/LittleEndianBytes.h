#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Unsigned little-endian fields of `width` bytes in a byte buffer, as workspace files hold them.

inline std::uint32_t LittleEndianAt(const std::vector<char>& bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

inline void PutLittleEndian(std::vector<char>& bytes, std::size_t at, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}
