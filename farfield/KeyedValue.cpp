/*
 * Sorts in two steps, setting NaN keys aside first.
 */
#include "farfield/KeyedValue.h"

#include <algorithm>
#include <cmath>

namespace dravenor {

void SortByDescendingKey(KeyedValue* entries, std::size_t count)
{
    KeyedValue* const end = entries + count;
    // NaN compares false with everything, which would break the ordering std::sort requires.
    KeyedValue* const numbers =
        std::partition(entries, end, [](const KeyedValue& e) { return !std::isnan(e.key); });
    std::sort(entries, numbers,
              [](const KeyedValue& a, const KeyedValue& b) { return a.key > b.key; });
}

} // namespace dravenor
