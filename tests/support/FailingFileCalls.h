#pragma once

#include "files/FileCalls.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>

// File calls that fail as told, counting what they read; installed for the object's lifetime.
class FailingFileCalls : public FileCalls {
public:
    FailingFileCalls() : scope_(*this) {}

    int Open(const char* path, int flags, mode_t mode) override
    {
        const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
        if (writing && openForWritingError != 0) {
            errno = openForWritingError;
            return -1;
        }
        return FileCalls::Open(path, flags, mode);
    }

    ssize_t Read(int descriptor, void* buffer, std::size_t count) override
    {
        const ssize_t got = FileCalls::Read(descriptor, buffer, count);
        bytesRead += got > 0 ? static_cast<std::size_t>(got) : 0;
        return got;
    }

    ssize_t Write(int descriptor, const void* buffer, std::size_t count) override
    {
        if (beforeWrite) {
            beforeWrite();
        }
        if (writeError != 0) {
            errno = writeError;
            return -1;
        }
        return FileCalls::Write(descriptor, buffer, count);
    }

    int openForWritingError = 0;
    int writeError = 0;
    std::function<void()> beforeWrite;
    std::size_t bytesRead = 0;

private:
    ScopedFileCalls scope_;
};

// Makes the process die at once, as `kill -9` does, at its next file write.
inline void DieAtNextWrite(FailingFileCalls& calls)
{
    calls.beforeWrite = [] { std::raise(SIGKILL); };
}
