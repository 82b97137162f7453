/*
 * Reads advance a position through the byte vector, while writes append at its end whatever that
 * position is.
 */
#include "mfc/CMemFile.h"

#include <algorithm>
#include <cstring>

UINT CMemFile::Read(void* buffer, UINT count)
{
    // A position at or past the end leaves 0 bytes.
    const std::size_t available = bytes_.size() - std::min(position_, bytes_.size());
    const UINT n = static_cast<UINT>(std::min<std::size_t>(count, available));
    if (n == 0) {
        return 0;
    }
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    const auto* in = static_cast<const char*>(buffer);
    bytes_.insert(bytes_.end(), in, in + count);
}
