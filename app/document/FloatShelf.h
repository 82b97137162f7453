#pragma once

#include "document/FatalAllocation.h"

#include <cstddef>
#include <memory>

// The large arrays of a measurement (its 3D set, its far-field grid), kept on a process-wide shelf
// when released and taken back by the next request of the same size. Opening one measurement
// after another then writes into pages the process already has, instead of returning them to the
// system and faulting fresh ones in. The shelf holds the last kCapacity arrays released of at
// least kSmallestKept elements; smaller ones cost little to fault in and go straight back.
class FloatShelf {
public:
    static constexpr std::size_t kCapacity = 2;
    static constexpr std::size_t kSmallestKept = std::size_t{1} << 18; // 1 MiB

    // Puts a large array back on the shelf (and drops the oldest one there when it is full).
    struct Return {
        std::size_t count = 0;
        void operator()(float* array) const;
    };
    using Array = std::unique_ptr<float[], Return>;

    // An array of count elements, from the shelf when it has one of that size; the process ends
    // with "Not enough memory" when none can be had.
    static Array Take(std::size_t count, ArrayStart start);
};
