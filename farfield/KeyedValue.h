#pragma once

#include <cstddef>

namespace dravenor {

// A value carried through a sort by its key.
struct KeyedValue {
    float key;
    float value;
};

// Sorts by descending key; equal keys come in any order and keys that are not numbers go last.
void SortByDescendingKey(KeyedValue* entries, std::size_t count);

} // namespace dravenor
