/*
 * Writes go to a temporary file beside the target, and Close renames it over the target. Open
 * resolves links, checks that the target may be replaced and creates the temporary before opening
 * it through CFile. A non-empty temporary_ marks a replacement in progress; Abort, a failed Close
 * or destruction without Close removes the temporary and leaves the target as it was.
 */
#include "mfc/ReplacingFile.h"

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

// errno of the reason the target may not be replaced, or 0; the permissions of a target that exists.
int TargetRefusal(const std::string& target, std::optional<mode_t>& permissions)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        // A target that doesn't exist yet is fine; permissions stays empty then.
        return errno == ENOENT ? 0 : errno;
    }
    if (S_ISDIR(existing.st_mode)) {
        return EISDIR;
    }
    permissions = existing.st_mode & 07777;
    // A rename needs write access to the folder, not to the file, so without this check a
    // read-only target would be replaced.
    return ::access(target.c_str(), W_OK) == 0 ? 0 : errno;
}

// Creates a new, empty file beside the target, with the target's permissions when it exists.
int CreateTemporaryBeside(const std::string& target, std::optional<mode_t> permissions, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The process id separates processes and the atomic counter separates threads and files
        // within one; a leftover file of the same name just costs another attempt.
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The mode given to open is reduced by the umask, so an existing target's permissions
            // are set explicitly.
            const bool moded = !permissions || ::fchmod(fd, *permissions) == 0;
            // Saved before close and unlink can overwrite errno.
            const int failure = moded ? 0 : errno;
            ::close(fd);
            if (failure != 0) {
                ::unlink(name.c_str());
            }
            return failure;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

} // namespace

ReplacingFile::~ReplacingFile()
{
    Abort();
}

BOOL ReplacingFile::Open(const std::string& fileName, UINT openFlags, CFileException* error)
{
    // Reopening discards a replacement that was never closed.
    Abort();
    const std::string target = ResolveLinks(fileName);
    std::optional<mode_t> permissions;
    int failure = TargetRefusal(target, permissions);
    std::string temporary;
    if (failure == 0) {
        failure = CreateTemporaryBeside(target, permissions, temporary);
    }
    if (failure != 0) {
        if (error != nullptr) {
            *error = CFileException(CFileException::OsErrorToCause(failure), failure, fileName);
        }
        return FALSE;
    }
    if (!CFile::Open(temporary, openFlags, error)) {
        ::unlink(temporary.c_str());
        return FALSE;
    }
    // Remembered once the open has succeeded, so a failed Open leaves nothing for Close to rename.
    target_ = target;
    temporary_ = temporary;
    return TRUE;
}

void ReplacingFile::Close()
{
    if (temporary_.empty()) {
        CFile::Close();
        return;
    }
    try {
        // Closed before the rename, so an error reported on closing keeps the old target in place.
        CFile::Close();
    } catch (const CFileException&) {
        Abort();
        throw;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // Abort unlinks the temporary and may change errno, so the reason is kept first.
        const int failure = errno;
        Abort();
        throw CFileException(CFileException::OsErrorToCause(failure), failure, target_);
    }
    // The name no longer belongs to this object; clearing it keeps the destructor from unlinking
    // anything.
    temporary_.clear();
}

void ReplacingFile::Abort()
{
    CFile::Abort();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}
