#pragma once

#include "win32/FatalAppExit.h"

#include <cstddef>
#include <memory>
#include <new>

// What an array holds when it is handed out: zeros, or nothing yet, for one about to be written
// whole (a large array is then not written twice).
enum class ArrayStart { zeroed, uninitialised };

// An array of count elements; the process ends with "Not enough memory" when it cannot be had.
template <typename T>
std::unique_ptr<T[]> ArrayOrFatal(std::size_t count, ArrayStart start)
{
    std::unique_ptr<T[]> buffer(start == ArrayStart::zeroed ? new (std::nothrow) T[count]()
                                                            : new (std::nothrow) T[count]);
    if (!buffer) {
        FatalAppExit(0, "Not enough memory");
    }
    return buffer;
}

// A zero-filled array; the process ends with "Not enough memory" when it cannot be had.
template <typename T>
std::unique_ptr<T[]> ZeroedOrFatal(std::size_t count)
{
    return ArrayOrFatal<T>(count, ArrayStart::zeroed);
}
