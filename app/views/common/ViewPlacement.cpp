/*
 * Converts a view's placement record between its 60 bytes and its fields, and brings records of
 * the older layout up to date. Encode and Decode share VisitFields, so the byte order is set in
 * one place. Read works on a scratch copy, lets ConvertOlderLayout repair it if needed, and then
 * assigns it.
 */
#include "views/common/ViewPlacement.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"

#include <cstddef>

static_assert(sizeof(CViewPlacement) == CViewPlacement::kSize, "the placement record has no compiler padding");
static_assert(offsetof(CViewPlacement, placement) == 12);
static_assert(offsetof(CViewPlacement, updateRate) == 56);

namespace {

constexpr std::size_t kPlacementOffset = 12;
// The older layout's frame rectangle lies where the placement starts; left -1 marks a minimised
// frame, -2 a maximised one.
constexpr LONG kOlderMinimised = -1;
constexpr LONG kOlderMaximised = -2;

template <typename Io, typename Rect>
void VisitRect(Io& io, Rect& rect)
{
    io(rect.left);
    io(rect.top);
    io(rect.right);
    io(rect.bottom);
}

// The order of these calls is the record's byte layout: 12 bytes ahead of the placement, 44 for
// it, then two 16-bit fields, 60 in all. Moving a line changes the format for reading and writing
// alike.
const auto VisitFields = [](auto& io, auto& r) {
    io(r.reserved);
    io(r.collecting);
    io(r.resolution);
    io(r.placement.length);
    io(r.placement.flags);
    io(r.placement.showCmd);
    io(r.placement.ptMinPosition.x);
    io(r.placement.ptMinPosition.y);
    io(r.placement.ptMaxPosition.x);
    io(r.placement.ptMaxPosition.y);
    VisitRect(io, r.placement.rcNormalPosition);
    io(r.updateRate);
    io(r.rateUnit);
};

RECT OlderFrameRect(const unsigned char (&bytes)[CViewPlacement::kSize])
{
    RECT rect{};
    FieldReader reader(bytes + kPlacementOffset);
    VisitRect(reader, rect);
    return rect;
}

} // namespace

void CViewPlacement::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CViewPlacement::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CViewPlacement::Read(CRecordArchive* ar)
{
    CViewPlacement scratch(*this);
    const std::uint16_t length = ReadFixedRecord(ar, scratch);
    if (length == 0) {
        return FALSE;
    }
    if (length < kSize || scratch.placement.length != kWindowPlacementLength) {
        scratch.ConvertOlderLayout(*this);
    }
    *this = scratch;
    reserved = 0;
    collecting = 0;
    return TRUE;
}

void CViewPlacement::ConvertOlderLayout(const CViewPlacement& current)
{
    // Decode has already spread the old rectangle over the placement's length, flags, showCmd and
    // ptMinPosition.x. Encoding again puts the bytes back in a row, so it can be read from offset
    // 12.
    unsigned char bytes[kSize];
    Encode(bytes);
    const RECT frame = OlderFrameRect(bytes);
    // Drops the misread fields first; an empty rectangle with no known mark then leaves the
    // current placement unchanged.
    placement = current.placement;
    if (!IsRectEmpty(frame)) {
        placement.rcNormalPosition = frame;
        placement.showCmd = SW_SHOWNORMAL;
    } else if (frame.left == kOlderMinimised) {
        placement.showCmd = SW_SHOWMINIMIZED;
    } else if (frame.left == kOlderMaximised) {
        placement.showCmd = SW_SHOWMAXIMIZED;
    }
}

std::uint16_t CViewPlacement::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}
