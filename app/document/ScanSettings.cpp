/*
 * Maps the measurement settings to their 120-byte record. One field list drives both Encode and
 * Decode, and Load and Save pass the object through the fixed-record helpers.
 */
#include "document/ScanSettings.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"

#include <cstddef>

static_assert(sizeof(CScanSettings) == CScanSettings::kSize, "the settings record has no compiler padding");
// These offsets pin the struct to the record's layout, so a field inserted or resized ahead of one
// of them stops the build.
static_assert(offsetof(CScanSettings, noisePeak) == 28);
static_assert(offsetof(CScanSettings, referenceUnit) == 56);
static_assert(offsetof(CScanSettings, headFlag) == 84);
static_assert(offsetof(CScanSettings, gain3D) == 112);

namespace {

// The order here is the stored format and must follow the declarations. Reserved and padding
// fields are listed too, since leaving one out would shift all later fields: padding82 fills bytes
// 82 and 83 so that headFlag starts at 84.
const auto VisitFields = [](auto& io, auto& s) {
    io(s.reserved0);
    io(s.gain);
    io(s.reserved4);
    io(s.scanMode);
    io(s.smoothing);
    io(s.phi);
    io(s.averages);
    io(s.azimuthScans);
    io(s.reserved26);
    io(s.noisePeak);
    io(s.baseline);
    io(s.reserved44);
    io(s.has3DData);
    io(s.referencePower);
    io(s.referenceUnit);
    io(s.totalPower);
    io(s.units);
    io(s.totalPowerGain);
    io(s.headClass);
    io(s.reserved80);
    io(s.padding82);
    io(s.headFlag);
    io(s.angularLimit);
    io(s.wavelength);
    io(s.mfdMode);
    io(s.reserved100);
    io(s.gain3D);
    io(s.reserved114);
};

} // namespace

void CScanSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CScanSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CScanSettings::Load(CRecordArchive* ar)
{
    if (ReadFixedRecord(ar, *this) == 0) {
        return FALSE;
    }
    // A stored text without its terminator must not run into the next fields.
    referenceUnit[sizeof referenceUnit - 1] = '\0';
    return TRUE;
}

std::uint16_t CScanSettings::Save(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}
