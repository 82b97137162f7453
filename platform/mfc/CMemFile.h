#pragma once

#include "mfc/CFile.h"

#include <vector>

// A file held in memory: reads from and writes to a byte vector.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Close() override {}
    void Abort() override {}

    const std::vector<char>& Bytes() const { return bytes_; }
    std::size_t Position() const { return position_; }

private:
    std::vector<char> bytes_;
    std::size_t position_ = 0;
};
