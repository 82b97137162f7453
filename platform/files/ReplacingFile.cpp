#include "files/ReplacingFile.h"

#include "files/FileCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTemporaryNameAttempts = 100;

// A link is replaced by a file only when it leads nowhere; otherwise the file it names is written.
std::string ResolveLinks(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path resolved = std::filesystem::canonical(path, error);
        if (!error) {
            return resolved.string();
        }
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A short hidden name in the target's folder, whatever the length of the target's own name.
std::string ShortNameBeside(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    return FolderOf(target) + "/.tav" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

// Why the target may not be replaced; the permissions of a target that exists.
std::optional<CFileException> TargetRefusal(const std::string& target, std::optional<mode_t>& permissions)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return CFileException(CFileException::OsErrorToCause(errno), errno, target);
    }
    if (!S_ISREG(existing.st_mode)) {
        return CFileException(CFileException::notAFile, 0, target);
    }
    permissions = existing.st_mode & 07777;
    if (::access(target.c_str(), W_OK) != 0) {
        return CFileException(CFileException::OsErrorToCause(errno), errno, target);
    }
    return std::nullopt;
}

// A new, empty file in the target's folder: without a name where the file system makes such
// files, else under a short name of its own, given in `name`. -1 with errno on failure.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& name)
{
    name.clear();
    int fd = Files().Open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return fd;
    }
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = ShortNameBeside(target);
        fd = Files().Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            break;
        }
        errno = EEXIST;
    }
    // A folder that is there but takes no new file (such as /proc) is one that may not be written.
    struct stat folder {};
    if (fd < 0 && errno == ENOENT && ::stat(FolderOf(target).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
        errno = EACCES;
    }
    return fd;
}

// Gives a nameless file a short name beside the target; 0 or errno.
int LinkBeside(int fd, const std::string& target, std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = ShortNameBeside(target);
        int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) {
            // No /proc: the direct form, which needs more privilege.
            linked = ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        }
        if (linked == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            name.clear();
            return errno;
        }
    }
    name.clear();
    return EEXIST;
}

} // namespace

ReplacingFile::~ReplacingFile()
{
    Abort();
}

BOOL ReplacingFile::Open(const std::string& fileName, UINT, CFileException* error)
{
    Abort();
    const std::string target = ResolveLinks(fileName);
    std::optional<mode_t> permissions;
    std::optional<CFileException> refusal = TargetRefusal(target, permissions);
    std::string temporary;
    int fd = -1;
    if (!refusal) {
        fd = CreateTemporaryBeside(target, permissions.value_or(newFileMode_), temporary);
        if (fd < 0) {
            refusal = CFileException(CFileException::OsErrorToCause(errno), errno, fileName);
        } else if (permissions && ::fchmod(fd, *permissions) != 0) {
            refusal = CFileException(CFileException::OsErrorToCause(errno), errno, fileName);
            ::close(fd);
            if (!temporary.empty()) {
                ::unlink(temporary.c_str());
            }
        }
    }
    if (refusal) {
        if (error != nullptr) {
            refusal->m_strFileName = fileName;
            *error = *refusal;
        }
        return FALSE;
    }
    Attach(fd, fileName);
    target_ = target;
    temporary_ = temporary;
    return TRUE;
}

void ReplacingFile::PutInPlace()
{
    if (::fsync(Descriptor()) != 0) {
        ThrowOsError(errno);
    }
    if (temporary_.empty()) {
        if (const int failure = LinkBeside(Descriptor(), target_, temporary_)) {
            ThrowOsError(failure);
        }
    }
    CFile::Close();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ThrowOsError(errno);
    }
    temporary_.clear();
    target_.clear();
}

void ReplacingFile::Close()
{
    if (target_.empty()) {
        CFile::Close();
        return;
    }
    try {
        PutInPlace();
    } catch (const CFileException&) {
        Abort();
        throw;
    }
}

void ReplacingFile::Abort()
{
    CFile::Abort();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    target_.clear();
}
