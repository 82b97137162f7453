/*
 * Converts the Power view's settings to and from their fixed 96-byte record. One field visitor
 * serves Encode and Decode, so both directions share a single order, and Read and Write pass the
 * record through the archive.
 */
#include "views/power/PowerSettings.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"

#include <cstddef>
#include <cstring>

// These offsets pin the layout: the unit follows 4 + 12 + 4 bytes, for instance. A field added or
// resized without using up reserved space stops the build here.
static_assert(sizeof(CPowerSettings) == CPowerSettings::kSize, "the power settings have no compiler padding");
static_assert(offsetof(CPowerSettings, referenceUnit) == 20);
static_assert(offsetof(CPowerSettings, fractionMask) == 64);
static_assert(offsetof(CPowerSettings, angleAsNa) == 88);

namespace {

// The order of these calls is the order of the bytes in the record.
const auto VisitFields = [](auto& io, auto& r) {
    io(r.coneMask);
    io(r.coneAngle);
    io(r.referencePower);
    io(r.referenceUnit);
    io(r.totalPower);
    io(r.opticalAxis);
    io(r.textColor);
    io(r.gridColor);
    io(r.dataColor);
    io(r.backgroundColor);
    io(r.reserved1);
    io(r.fractionMask);
    io(r.powerFraction);
    io(r.reserved2);
    io(r.angleAsNa);
    io(r.reserved3);
};

} // namespace

void CPowerSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CPowerSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
    // A unit without its NUL would run past the field wherever it is printed.
    referenceUnit[kUnitSize - 1] = '\0';
    reserved1[0] = reserved1[1] = 0;
    reserved2[0] = reserved2[1] = 0;
    reserved3 = 0;
}

BOOL CPowerSettings::Read(CRecordArchive* ar)
{
    return ReadFixedRecord(ar, *this) != 0 ? TRUE : FALSE;
}

std::uint16_t CPowerSettings::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this);
}

void CPowerSettings::SetReferenceUnit(const char* unit)
{
    // Clearing first and copying at most 11 bytes leaves a NUL at the end. The text must not point
    // into referenceUnit itself.
    std::memset(referenceUnit, 0, sizeof referenceUnit);
    if (unit != nullptr) {
        std::strncpy(referenceUnit, unit, kUnitSize - 1);
    }
}
