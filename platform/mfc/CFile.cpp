/*
 * Opens, reads, writes and closes regular files through one POSIX descriptor, turning errno values
 * into CFileException. Open translates the flags, opens the path, takes the requested lock and
 * hands the descriptor to Attach, which resets the per-file state. Open reports failure by its
 * return value, while Read, Write, SeekToEnd and Close throw.
 */
#include "mfc/CFile.h"

#include "files/FileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// modeRead is zero and cannot be tested as a bit, so it is what remains when neither write flag is
// set. For example, modeCreate | modeWrite gives O_WRONLY | O_CREAT | O_TRUNC, with O_CLOEXEC
// always added.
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
    // LOCK_NB makes a conflicting lock fail the open at once instead of waiting for the other
    // holder.
    if (flags & CFile::shareExclusive) {
        return LOCK_EX | LOCK_NB;
    }
    if (flags & CFile::shareDenyWrite) {
        return LOCK_SH | LOCK_NB;
    }
    return 0;
}

// Opens without waiting on a pipe or device, then keeps the descriptor only for a regular file;
// the cause of a failure otherwise.
int OpenRegularFile(const std::string& path, int flags, CFileException::Cause& cause, int& osError)
{
    const int fd = Files().Open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0) {
        osError = errno;
        cause = CFileException::OsErrorToCause(osError);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        cause = CFileException::notAFile;
        return -1;
    }
    // Non-blocking mode served only the open itself; later reads and writes expect ordinary
    // blocking behaviour.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        osError = errno;
        ::close(fd);
        cause = CFileException::OsErrorToCause(osError);
        return -1;
    }
    return fd;
}

} // namespace

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const std::string& fileName, UINT openFlags, CFileException* error)
{
    // The previous file is given up first, so it is closed even when the new open fails.
    Abort();
    CFileException::Cause cause = CFileException::none;
    int osError = 0;
    const int fd = OpenRegularFile(fileName, OpenFlagsToPosix(openFlags), cause, osError);
    const int lock = ShareFlagsToLock(openFlags);
    if (fd >= 0 && lock != 0 && ::flock(fd, lock) != 0) {
        osError = errno;
        cause = CFileException::OsErrorToCause(osError);
        ::close(fd);
    } else if (fd >= 0) {
        Attach(fd, fileName);
        return TRUE;
    }
    if (error != nullptr) {
        *error = CFileException(cause, osError, fileName);
    }
    return FALSE;
}

void CFile::Attach(int descriptor, const std::string& fileName)
{
    // The qualified call runs this class's Abort even when a derived class overrides it.
    CFile::Abort();
    fd_ = descriptor;
    writeFailure_ = 0;
    path_ = fileName;
}

UINT CFile::Read(void* buffer, UINT count)
{
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = Files().Read(fd_, bytes + done, count - done);
        // A signal interrupted the call before any byte moved, so the same range is tried again.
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
        const ssize_t n = Files().Write(fd_, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that accepts no bytes sets no errno and is reported as a full disk.
            const int failure = n < 0 ? errno : ENOSPC;
            // Only the first failure is kept; later ones still throw but do not replace it.
            writeFailure_ = writeFailure_ != 0 ? writeFailure_ : failure;
            ThrowOsError(failure);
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

std::uint64_t CFile::SkipHole()
{
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    if (here < 0) {
        return 0;
    }
    // With the position at 4096 and the next data at 65536, this moves to 65536 and the result is
    // 61440.
    off_t data = ::lseek(fd_, here, SEEK_DATA);
    if (data < 0 && errno == ENXIO) {
        // No data after here: the rest of the file is one hole.
        data = ::lseek(fd_, 0, SEEK_END);
    }
    return data > here ? static_cast<std::uint64_t>(data - here) : 0;
}

void CFile::Close()
{
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    // The descriptor is forgotten before closing, so a throw here cannot lead the destructor to
    // close the same number again.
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
