#pragma once

#include "win32/WinTypes.h"

#include <string>

// The framework's exception family. Thrown by value and caught by reference.
class CException {
public:
    virtual ~CException() = default;
};

class CArchiveException : public CException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(Cause cause = none) : m_cause(cause) {}

    Cause m_cause;
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        // A folder, device or pipe where a file was expected.
        notAFile
    };

    explicit CFileException(Cause cause = none, LONG osError = 0, std::string fileName = {})
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
    {
    }

    // The cause that an errno value stands for.
    static Cause OsErrorToCause(int error);

    Cause m_cause;
    LONG m_lOsError;
    std::string m_strFileName;
};

class CMemoryException : public CException {};
