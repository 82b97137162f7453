/*
 * Finds a head's gain column and flag by a linear search of a constant table; an identifier
 * without a row gives an empty result, which the caller must handle.
 */
#include "instrument/HeadTable.h"

#include <array>

namespace {

struct HeadEntry {
    unsigned identifier;
    HeadAttributes attributes;
};

constexpr std::array<HeadEntry, 6> kHeads{{
    {1, {0, 1}},
    {3, {0, 0}},
    {5, {0, 1}},
    {9, {1, 1}},
    {13, {0, 0}},
    {15, {1, 0}},
}};

} // namespace

std::optional<HeadAttributes> LookUpHead(unsigned identifier)
{
    for (const HeadEntry& entry : kHeads) {
        if (entry.identifier == identifier) {
            return entry.attributes;
        }
    }
    return std::nullopt;
}
