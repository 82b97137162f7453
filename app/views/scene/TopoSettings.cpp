/*
 * Turns the topographic view's settings into their fixed 424-byte record and back, with one field
 * list serving both directions so that writing and reading cannot drift apart.
 */
#include "views/scene/TopoSettings.h"

#include "document/RecordFields.h"
#include "views/scene/SceneSettingsRead.h"

static_assert(sizeof(CTopoSettings) == CTopoSettings::kSize, "the record has no compiler padding");

namespace {

// The order of these calls is the order of the fields in the record, so moving one breaks the
// reading of saved workspaces.
const auto VisitFields = [](auto& io, auto& r) {
    ClipLevelSettings::VisitHead(io, r);
    io(r.cameraPosition);
    io(r.focalDistance);
    io(r.showLegend);
    io(r.contourMode);
    io(r.resolution);
    io(r.decibels);
    io(r.tail);
};

} // namespace

void CTopoSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CTopoSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CTopoSettings::Read(CRecordArchive* ar)
{
    return ReadSceneSettings(ar, *this);
}

std::uint16_t CTopoSettings::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}
