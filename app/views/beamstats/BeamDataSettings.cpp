/*
 * Stores the settings in two forms, a fixed binary record and integer profile keys. Each form has
 * one field list, VisitFields or VisitProfileKeys, which serves reading and writing alike, so the
 * two directions cannot drift apart. The lists take the operation as a generic callable and the
 * object as const or not. Read works on a scratch object and repairs its texts and delimiter
 * before taking it over.
 */
#include "views/beamstats/BeamDataSettings.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"
#include "mfc/CWinApp.h"

namespace {

// The font type is a parameter so that the same list takes a const font when encoding and a
// writable one when decoding.
template <typename Io, typename Font>
void VisitLogFont(Io& io, Font& f)
{
    io(f.lfHeight);
    io(f.lfWidth);
    io(f.lfEscapement);
    io(f.lfOrientation);
    io(f.lfWeight);
    io(f.lfItalic);
    io(f.lfUnderline);
    io(f.lfStrikeOut);
    io(f.lfCharSet);
    io(f.lfOutPrecision);
    io(f.lfClipPrecision);
    io(f.lfQuality);
    io(f.lfPitchAndFamily);
    io(f.lfFaceName);
}

// The order here is the layout of the record, so moving, adding or resizing a field breaks records
// already stored. The number in a reserved field's name is its byte offset: three 16-bit fields
// put reserved6 at 6, and reserved588 with its four bytes ends the record at 592.
const auto VisitFields = [](auto& io, auto& r) {
    io(r.userClip1);
    io(r.rateUnit);
    io(r.updateRate);
    io(r.reserved6);
    io(r.samplesTaken);
    io(r.rollingLength);
    io(r.finiteCount);
    io(r.widthRows);
    io(r.ratioRows);
    io(r.flatTop);
    io(r.shownStatistics);
    io(r.centroidRows);
    io(r.peakRows);
    io(r.reserved40);
    io(r.statisticsMode);
    io(r.logOutput);
    io(r.delimiter);
    io(r.logFilePath);
    io(r.portName);
    io(r.logTime);
    io(r.logDate);
    io(r.logSerialNumber);
    io(r.serialNumber);
    io(r.firstColumnWidths);
    VisitLogFont(io, r.listFont);
    io(r.pointing);
    io(r.pointingState);
    io(r.reserved456);
    io(r.userClip2);
    io(r.reserved462);
    io(r.reserved464);
    io(r.reserved468);
    io(r.reserved470);
    io(r.amplitudeRows);
    io(r.userAngle1);
    io(r.userAngle2);
    io(r.userRatio1);
    io(r.userRatio2);
    io(r.apertureRows);
    io(r.mfdRows);
    io(r.effectiveAreaRows);
    io(r.reserved496);
    io(r.columnWidths);
    io(r.reserved588);
};

// The profile keys with their defaults.
template <typename Io, typename Record>
void VisitProfileKeys(Io& io, Record& r)
{
    // A value is found again by its key text, so a renamed key reads as its default. The defaults
    // repeat the member initialisers in the class and should change together with them.
    io("Width", r.widthRows, 0);
    io("UserClip", r.userClip1, 800);
    io("UserClip2", r.userClip2, 900);
    io("Elliptic", r.ratioRows, 0);
    io("UserRatio1", r.userRatio1, 800);
    io("UserRatio2", r.userRatio2, 900);
    io("NumericAperture", r.apertureRows, 0);
    io("FlatTop", r.flatTop, 0);
    io("Pointing", r.pointing, 0);
    io("Display", r.shownStatistics, 1);
    io("Centroid", r.centroidRows, 0);
    io("Peak", r.peakRows, 0);
    io("Rolling", r.rollingLength, 10);
    io("Finite", r.finiteCount, 10);
    io("Statistics", r.statisticsMode, 1);
    io("AngleAmplitude", r.amplitudeRows, 0);
    io("UserAngle1", r.userAngle1, 0);
    io("UserAngle2", r.userAngle2, 0);
    io("MFD", r.mfdRows, 1);
    io("EffectiveArea", r.effectiveAreaRows, 1);
}

// The size comes from the array type, so a pointer does not compile. A text that fills the array
// loses its last character: a 16 byte field keeps at most 15.
template <std::size_t N>
void Terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}

} // namespace

CBeamDataSettings::CBeamDataSettings() = default;

void CBeamDataSettings::Encode(unsigned char (&bytes)[kSize]) const
{
    EncodeFields(*this, bytes, VisitFields);
}

void CBeamDataSettings::Decode(const unsigned char (&bytes)[kSize])
{
    DecodeFields(*this, bytes, VisitFields);
}

BOOL CBeamDataSettings::Read(CRecordArchive* ar)
{
    CBeamDataSettings scratch(*this);
    if (ReadFixedRecord(ar, scratch) == 0) {
        return FALSE;
    }
    // A stored field may be full to its last byte, while its users expect a terminated string.
    Terminate(scratch.logFilePath);
    Terminate(scratch.portName);
    Terminate(scratch.serialNumber);
    Terminate(scratch.listFont.lfFaceName);
    if (scratch.delimiter < 1 || scratch.delimiter > 5) {
        scratch.delimiter = 1;
    }
    *this = scratch;
    return TRUE;
}

BOOL CBeamDataSettings::Write(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, *this) != 0 ? TRUE : FALSE;
}

void CBeamDataSettings::ReadProfile(const char* section)
{
    CWinApp* app = AfxGetApp();
    auto read = [&](const char* key, auto& field, int defaultValue) {
        using Field = std::remove_reference_t<decltype(field)>;
        // The fields differ in width and sign, so the integer is cast to the field's own type. A
        // userAngle1 of -50 is written as the int -50 and comes back as -50.
        field = static_cast<Field>(app->GetProfileInt(section, key, defaultValue));
    };
    VisitProfileKeys(read, *this);
}

void CBeamDataSettings::WriteProfile(const char* section) const
{
    CWinApp* app = AfxGetApp();
    // The list passes a default as third argument, which writing has no use for.
    auto write = [&](const char* key, const auto& field, int) {
        app->WriteProfileInt(section, key, static_cast<int>(field));
    };
    VisitProfileKeys(write, *this);
}
