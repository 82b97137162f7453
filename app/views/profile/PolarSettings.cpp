/*
 * Passes the settings through a single field list, VisitFields, so Encode and Decode visit the
 * same fields in the same order.
 */
#include "views/profile/PolarSettings.h"

#include "document/RecordFields.h"

namespace {

const auto VisitFields = [](auto& io, auto& settings) {
    // Holds two bytes' place: zero when encoding, dropped after decoding.
    std::uint16_t reserved16 = 0;
    io(settings.updateRate);
    io(settings.rateUnit);
    io(settings.normalize);
    io(settings.pointCount);
    io(reserved16);
    VisitZoomColourAndScaleFields(io, settings);
};

} // namespace

void CPolarSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CPolarSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}
