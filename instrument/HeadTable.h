#pragma once

#include <cstdint>
#include <optional>

struct HeadAttributes {
    std::int16_t headClass; // column of the gain table
    std::int16_t headFlag;
};

// The attributes of a recognised head identifier.
std::optional<HeadAttributes> LookUpHead(unsigned identifier);
