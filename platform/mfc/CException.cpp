/*
 * Sorts errno values into the coarser causes of CFileException, several to one cause where they
 * mean the same to a caller; unlisted values become genericException.
 */
#include "mfc/CException.h"

#include <cerrno>

CFileException::Cause CFileException::OsErrorToCause(int error)
{
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
        return accessDenied;
    case EISDIR:
    case ENXIO:
        return notAFile;
    case EBADF:
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    // Reported by a non-blocking lock request when another holder has the file.
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}
