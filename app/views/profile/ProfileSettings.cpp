/*
 * Converts the settings to and from their record through one field visitor, so both directions
 * share the same order.
 */
#include "views/profile/ProfileSettings.h"

#include "document/RecordFields.h"

namespace {

const auto VisitFields = [](auto& io, auto& settings) {
    std::uint32_t reserved32 = 0;
    std::uint16_t reserved16 = 0;
    io(settings.updateRate);
    io(settings.rateUnit);
    // Reserved fields hold their place: 20 bytes here and 32 from the shared tail make 52.
    io(reserved32);
    io(settings.normalize);
    io(reserved32);
    io(settings.pointCount);
    io(reserved16);
    VisitZoomColourAndScaleFields(io, settings);
};

} // namespace

void CProfileSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CProfileSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}
