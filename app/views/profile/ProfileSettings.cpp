#include "views/profile/ProfileSettings.h"

#include "document/RecordFields.h"

namespace {

template <typename Io, typename Settings>
void VisitFields(Io& io, Settings& settings)
{
    std::uint32_t reserved32 = 0;
    std::uint16_t reserved16 = 0;
    io(settings.updateRate);
    io(settings.rateUnit);
    io(reserved32);
    io(settings.normalize);
    io(reserved32);
    io(settings.pointCount);
    io(reserved16);
    VisitZoomColourAndScaleFields(io, settings);
}

} // namespace

void CProfileSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    FieldWriter writer(bytes);
    VisitFields(writer, *this);
}

void CProfileSettings::Decode(const unsigned char (&bytes)[kSize])
{
    FieldReader reader(bytes);
    VisitFields(reader, *this);
}
