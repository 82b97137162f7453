#pragma once

#include "win32/ServiceSlot.h"

#include <cstddef>
#include <sys/types.h>

// The system calls through which the program's files are opened, read and written. The plain
// calls are the default; a test installs one that fails or watches chosen calls with
// ScopedFileCalls. Results and errno are those of the calls themselves.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int descriptor, void* buffer, std::size_t count);
    virtual ssize_t Write(int descriptor, const void* buffer, std::size_t count);
};

ServiceSlot<FileCalls>& FileCallsSlot();

class ScopedFileCalls : public ScopedService<FileCalls> {
public:
    explicit ScopedFileCalls(FileCalls& calls) : ScopedService(FileCallsSlot(), calls) {}
};

inline FileCalls& Files()
{
    return *FileCallsSlot().Get();
}
