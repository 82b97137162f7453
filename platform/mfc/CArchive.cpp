/*
 * Moves bytes between a caller and a CFile through one buffer whose meaning depends on the
 * direction. When loading, the bytes from pos_ to end_ have been read from the file but not yet
 * consumed; when storing, the bytes from 0 to end_ still wait to be written. A null file_ marks a
 * detached archive, on which reads and writes throw. The destructor discards what is pending, so
 * stored data needs Close to reach the file.
 */
#include "mfc/CArchive.h"

#include <algorithm>
#include <cstring>

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : file_(file), loading_((mode & load) != 0), buffer_(static_cast<std::size_t>(std::max(bufferSize, 16)))
{
}

CArchive::~CArchive()
{
    Abort();
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (file_ == nullptr || !loading_) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    auto* out = static_cast<char*>(buffer);
    UINT done = std::min(count, Buffered());
    std::memcpy(out, buffer_.data() + pos_, done);
    pos_ += done;
    if (done == count) {
        return done;
    }
    // The buffer is empty at this point, so reading past it keeps the order of the bytes. With a
    // 4096-byte buffer holding 100, a Read of 5000 copies the 100 and reads the other 4900
    // straight into the caller's memory; a smaller remainder goes through the buffer.
    if (count - done >= buffer_.size()) {
        done += file_->Read(out + done, count - done);
    } else {
        FillTo(count - done);
        const UINT rest = std::min(count - done, Buffered());
        std::memcpy(out + done, buffer_.data() + pos_, rest);
        pos_ += rest;
        done += rest;
    }
    endCutARead_ = endCutARead_ || done < count;
    return done;
}

void CArchive::ReadExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

UINT CArchive::Peek(void* buffer, UINT count)
{
    if (file_ == nullptr || !loading_) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    // A peek has to fit in the buffer, so a larger count is cut to its size, which is at least 16
    // bytes.
    count = std::min<UINT>(count, static_cast<UINT>(buffer_.size()));
    FillTo(count);
    const UINT available = std::min(count, Buffered());
    std::memcpy(buffer, buffer_.data() + pos_, available);
    return available;
}

bool CArchive::IsAtEnd()
{
    char byte = 0;
    return Peek(&byte, 1) == 0;
}

std::uint64_t CArchive::SkipZeroUnits(UINT unit)
{
    if (file_ == nullptr || !loading_) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    std::uint64_t zeros = 0;
    for (;;) {
        const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(pos_);
        const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
        const auto data = std::find_if(begin, end, [](char c) { return c != 0; });
        zeros += static_cast<std::uint64_t>(data - begin);
        pos_ = static_cast<std::size_t>(data - buffer_.begin());
        if (data != end) {
            break;
        }
        // The buffer is used up, so the file's position is also the archive's, and what SkipHole
        // returns can be added to the run directly.
        pos_ = end_ = 0;
        zeros += file_->SkipHole();
        FillTo(1);
        if (Buffered() == 0) {
            break;
        }
    }
    // The zeros short of a whole unit are read again: put them back before what follows.
    const auto rest = static_cast<std::size_t>(zeros % std::max<UINT>(unit, 1));
    // With unit 4 and a run of 10 zeros, rest is 2 and 8 is returned. The two zeros go over bytes
    // already consumed when there is room before pos_; otherwise they are inserted and the buffer
    // grows.
    if (pos_ >= rest) {
        pos_ -= rest;
        std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), rest, '\0');
    } else {
        buffer_.insert(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), rest, '\0');
        end_ += rest;
    }
    return zeros - rest;
}

// The count must not exceed the buffer's size, which the callers see to; fewer bytes are left
// buffered when the file ends first.
void CArchive::FillTo(UINT count)
{
    if (Buffered() >= count) {
        return;
    }
    std::memmove(buffer_.data(), buffer_.data() + pos_, Buffered());
    // Buffered() depends on pos_, so end_ has to be set before pos_ is cleared.
    end_ = Buffered();
    pos_ = 0;
    while (end_ < count) {
        const UINT got = file_->Read(buffer_.data() + end_, static_cast<UINT>(buffer_.size() - end_));
        if (got == 0) {
            break;
        }
        end_ += got;
    }
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (file_ == nullptr || loading_) {
        throw CArchiveException(CArchiveException::readOnly);
    }
    const auto* in = static_cast<const char*>(buffer);
    while (count > 0) {
        // A full buffer is written only when more bytes arrive, so one filled exactly stays
        // pending until the next Write, Flush or Close.
        if (end_ == buffer_.size()) {
            Flush();
        }
        const UINT chunk = std::min<UINT>(count, static_cast<UINT>(buffer_.size() - end_));
        std::memcpy(buffer_.data() + end_, in, chunk);
        end_ += chunk;
        in += chunk;
        count -= chunk;
    }
}

void CArchive::Flush()
{
    if (file_ == nullptr || loading_ || end_ == 0) {
        return;
    }
    const std::size_t pending = end_;
    // Emptied before the write, so that bytes whose write throws are not written again by a later
    // flush.
    end_ = 0;
    file_->Write(buffer_.data(), static_cast<UINT>(pending));
}

void CArchive::Close()
{
    if (file_ == nullptr) {
        return;
    }
    try {
        Flush();
    } catch (...) {
        // Detached even when the flush fails: the caller gets the exception, and a second Close
        // does nothing.
        file_ = nullptr;
        throw;
    }
    file_ = nullptr;
}

void CArchive::Abort()
{
    file_ = nullptr;
    pos_ = end_ = 0;
}
