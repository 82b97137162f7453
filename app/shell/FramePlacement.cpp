/*
 * Converts the main frame's placement and backup settings to and from a fixed-size record. Encode
 * and Decode walk the same field list, so the two directions cannot disagree on the order.
 */
#include "shell/FramePlacement.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"
#include "mfc/SystemMetrics.h"

#include <cstddef>

static_assert(sizeof(CFramePlacement) == CFramePlacement::kSize, "the frame record has no compiler padding");
static_assert(offsetof(CFramePlacement, backupInterval) == 24);

namespace {

// The order is the stored layout; moving a line would make existing records decode wrongly.
const auto VisitFields = [](auto& io, auto& r) {
    io(r.reserved);
    io(r.left);
    io(r.top);
    io(r.right);
    io(r.bottom);
    io(r.backupOn);
    io(r.backupInterval);
    io(r.reserved26);
};

} // namespace

// Until a record is read, the right and bottom edges come from the screen's full-window size.
CFramePlacement::CFramePlacement()
    : right(GetSystemMetrics(SM_CXFULLSCREEN)), bottom(GetSystemMetrics(SM_CYFULLSCREEN))
{
}

void CFramePlacement::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CFramePlacement::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CFramePlacement::Read(CRecordArchive* ar)
{
    if (ReadFixedRecord(ar, *this) == 0) {
        return FALSE;
    }
    // Whatever the record held here is dropped, so a later Write stores 0.
    reserved = 0;
    return TRUE;
}

std::uint16_t CFramePlacement::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}
