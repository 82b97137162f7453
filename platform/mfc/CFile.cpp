#include "mfc/CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int OpenFlagsToPosix(UINT flags)
{
    int posix = O_CLOEXEC;
    if (flags & CFile::modeReadWrite) {
        posix |= O_RDWR;
    } else if (flags & CFile::modeWrite) {
        posix |= O_WRONLY;
    } else {
        posix |= O_RDONLY;
    }
    if (flags & CFile::modeCreate) {
        posix |= O_CREAT;
        if (!(flags & CFile::modeNoTruncate)) {
            posix |= O_TRUNC;
        }
    }
    return posix;
}

// Share modes become advisory locks: writers exclusive, readers shared.
int ShareFlagsToLock(UINT flags)
{
    if (flags & CFile::shareExclusive) {
        return LOCK_EX | LOCK_NB;
    }
    if (flags & CFile::shareDenyWrite) {
        return LOCK_SH | LOCK_NB;
    }
    return 0;
}

} // namespace

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const std::string& fileName, UINT openFlags, CFileException* error)
{
    Abort();
    const int fd = ::open(fileName.c_str(), OpenFlagsToPosix(openFlags), 0666);
    int failure = fd < 0 ? errno : 0;
    const int lock = ShareFlagsToLock(openFlags);
    if (failure == 0 && lock != 0 && ::flock(fd, lock) != 0) {
        failure = errno;
        ::close(fd);
    }
    if (failure != 0) {
        if (error != nullptr) {
            *error = CFileException(CFileException::OsErrorToCause(failure), failure, fileName);
        }
        return FALSE;
    }
    fd_ = fd;
    path_ = fileName;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ThrowOsError(errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ThrowOsError(n < 0 ? errno : ENOSPC);
        }
        done += static_cast<UINT>(n);
    }
}

std::uint64_t CFile::SeekToEnd()
{
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) {
        ThrowOsError(errno);
    }
    return static_cast<std::uint64_t>(end);
}

void CFile::Close()
{
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        ThrowOsError(errno);
    }
}

void CFile::Abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void CFile::ThrowOsError(int error) const
{
    throw CFileException(CFileException::OsErrorToCause(error), error, path_);
}
