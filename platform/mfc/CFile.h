#pragma once

#include "mfc/CException.h"
#include "win32/WinTypes.h"

#include <cstdint>
#include <string>

// A regular file on a POSIX descriptor: folders, devices and pipes are refused when opened,
// without waiting on them. Read and Write raise CFileException on errors; Read returns a short
// count at the end of the file.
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
    // Moves past the unwritten range (hole) of a sparse file that starts here; how far. 0 where
    // the file system does not tell its holes.
    std::uint64_t SkipHole();
    virtual void Close();
    // Closes and ignores every error.
    virtual void Abort();

    bool IsOpen() const { return fd_ >= 0; }
    // errno of the first write that failed since the file was opened, or 0: a caller that took
    // a failed write as a refusal can still tell why.
    int WriteFailure() const { return writeFailure_; }
    const std::string& GetFilePath() const { return path_; }

protected:
    // Takes over an open descriptor; errors name `fileName`.
    void Attach(int descriptor, const std::string& fileName);
    int Descriptor() const { return fd_; }
    [[noreturn]] void ThrowOsError(int error) const;

private:

    int fd_ = -1;
    int writeFailure_ = 0;
    std::string path_;
};
