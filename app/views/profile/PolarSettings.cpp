#include "views/profile/PolarSettings.h"

#include "document/RecordFields.h"

namespace {

template <typename Io, typename Settings>
void VisitFields(Io& io, Settings& settings)
{
    std::uint16_t reserved16 = 0;
    io(settings.updateRate);
    io(settings.rateUnit);
    io(settings.normalize);
    io(settings.pointCount);
    io(reserved16);
    VisitZoomColourAndScaleFields(io, settings);
}

} // namespace

void CPolarSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    FieldWriter writer(bytes);
    VisitFields(writer, *this);
}

void CPolarSettings::Decode(const unsigned char (&bytes)[kSize])
{
    FieldReader reader(bytes);
    VisitFields(reader, *this);
}
