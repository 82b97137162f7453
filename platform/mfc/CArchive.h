#pragma once

#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "win32/WinTypes.h"

#include <cstdint>
#include <vector>

// A buffered byte stream over a CFile, used only as raw little-endian bytes.
// Loading: Read returns a short count at the end of the data; ReadExactly raises
// CArchiveException(endOfFile) instead. Storing: errors of the file beneath surface as
// CFileException when the buffer is flushed, which may be a later Write or Close.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return loading_; }
    CFile* GetFile() const { return file_; }

    UINT Read(void* buffer, UINT count);
    void ReadExactly(void* buffer, UINT count);
    // Copies up to count of the next bytes without consuming them; returns how many there were.
    UINT Peek(void* buffer, UINT count);
    bool IsAtEnd();
    // Whether the end of the file has given a read fewer bytes than it asked for.
    bool EndCutARead() const { return endCutARead_; }
    // Consumes the run of zero bytes that starts here, in whole units of `unit` bytes (the rest
    // of the run stays to be read), jumping over the holes of a sparse file; the bytes consumed.
    std::uint64_t SkipZeroUnits(UINT unit);

    void Write(const void* buffer, UINT count);
    void Flush();

    // Flushes and detaches; may raise CFileException.
    void Close();
    // Detaches without flushing; never raises.
    void Abort();

private:
    UINT Buffered() const { return static_cast<UINT>(end_ - pos_); }
    // Makes at least `count` bytes buffered where the file still has them.
    void FillTo(UINT count);

    CFile* file_;
    bool loading_;
    bool endCutARead_ = false;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};
