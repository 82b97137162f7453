/*
 * Passes each call straight to the system, so short reads, short writes and interrupted calls are
 * left to the caller.
 */
#include "files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

int FileCalls::Open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileCalls::Read(int descriptor, void* buffer, std::size_t count)
{
    return ::read(descriptor, buffer, count);
}

ssize_t FileCalls::Write(int descriptor, const void* buffer, std::size_t count)
{
    return ::write(descriptor, buffer, count);
}

ServiceSlot<FileCalls>& FileCallsSlot()
{
    // Constructed before the slot that holds its address, and so destroyed after it.
    static FileCalls plainCalls;
    static ServiceSlot<FileCalls> slot(&plainCalls);
    return slot;
}
