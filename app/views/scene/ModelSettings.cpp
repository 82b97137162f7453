/*
 * Turns the 3D view's settings into the bytes of their record and back. One visitor lists the
 * fields for both directions, so Encode and Decode cannot disagree on the layout.
 */
#include "views/scene/ModelSettings.h"

#include "document/RecordFields.h"
#include "views/scene/SceneSettingsRead.h"

static_assert(sizeof(CModel3dSettings) == CModel3dSettings::kSize, "the record has no compiler padding");

namespace {

// The order of these calls is the field order of the record; moving one would make stored
// workspace files decode into the wrong fields.
const auto VisitFields = [](auto& io, auto& r) {
    ClipLevelSettings::VisitHead(io, r);
    io(r.cameraPosition);
    io(r.cameraAxis);
    io(r.cameraAngle);
    io(r.focalDistance);
    io(r.cameraHeight);
    io(r.heightValid);
    io(r.showLegend);
    io(r.contourMode);
    io(r.viewMode);
    io(r.resolution);
    io(r.decibels);
    io(r.tail);
};

} // namespace

std::uint32_t NormalisedViewMode(std::uint32_t mode)
{
    return mode == kRectangularMode ? kRectangularMode : kPolarMode;
}

void CModel3dSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CModel3dSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CModel3dSettings::Read(CRecordArchive* ar)
{
    if (!ReadSceneSettings(ar, *this)) {
        return FALSE;
    }
    // Runs on the settings just taken over: a stored 2, for example, becomes 1.
    viewMode = NormalisedViewMode(viewMode);
    return TRUE;
}

std::uint16_t CModel3dSettings::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}
