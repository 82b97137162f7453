#pragma once

#include "mfc/CException.h"
#include "win32/WinTypes.h"

#include <cstdint>
#include <string>

// A file on a POSIX descriptor. Read and Write raise CFileException on errors; Read returns a
// short count at the end of the file.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; on failure fills *error (when given) and returns FALSE.
    virtual BOOL Open(const std::string& fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // Moves to the end of the file; the new position.
    virtual std::uint64_t SeekToEnd();
    virtual void Close();
    // Closes and ignores every error.
    virtual void Abort();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& GetFilePath() const { return path_; }

private:
    [[noreturn]] void ThrowOsError(int error) const;

    int fd_ = -1;
    std::string path_;
};
