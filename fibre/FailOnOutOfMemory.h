#pragma once

#include <new>

// Runs one export's work; running out of memory becomes a false result instead of an exception
// crossing the library boundary. Work arrays are RAII, so what the call allocated is released.
template <typename Work>
bool FailOnOutOfMemory(Work&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return false;
    }
}
