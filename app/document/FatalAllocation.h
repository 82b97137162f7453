#pragma once

#include "win32/FatalAppExit.h"

#include <cstddef>
#include <memory>
#include <new>

// A zero-filled array; the process ends with "Not enough memory" when it cannot be had.
template <typename T>
std::unique_ptr<T[]> ZeroedOrFatal(std::size_t count)
{
    std::unique_ptr<T[]> buffer(new (std::nothrow) T[count]());
    if (!buffer) {
        FatalAppExit(0, "Not enough memory");
    }
    return buffer;
}
