/*
 * Decides which rows the table has, what they are called and where their values come from.
 * Everything hangs on kRows, which ties a settings choice to a row code, its conditions, a name
 * function, a value function and a precision. WalkBeamRows runs through it in order and yields one
 * row per axis, while BeamRowValue finds an entry again by its code and asks the document for the
 * number. A new kind of row needs an entry there, and a case in ClipOf if it has a clip level.
 */
#include "views/beamstats/BeamRowTable.h"

#include "document/TavDoc.h"
#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "views/beamstats/BeamDataSettings.h"
#include "win32/CLocaleFormat.h"

#include <iterator>

namespace {

constexpr int kPerpendicular = 2;
constexpr int kDegrees = 1;
// Marks a precision that depends on the document's units. WalkBeamRows replaces it, as -1 would
// index outside the format table.
constexpr int kAmplitudeClass = -1;

// PerAxis gives two rows in the perpendicular scan mode and one otherwise; One gives a single row
// in either case.
enum class Axes { PerAxis, One };
// What the document must offer, besides the choice in the settings, for a row to appear.
enum class Needs { Nothing, Perpendicular, MfdMode };

// Holds references only, so it must not outlive the call that builds it.
struct RowContext {
    const CBeamDataSettings& settings;
    CTavDoc& doc;
};

float Tenths(std::int32_t tenths)
{
    return static_cast<float>(tenths) * 0.1f;
}

// Clip levels and angles of a row, by code: fixed ones, or the user's (in tenths).
WORD ClipOf(const CBeamDataSettings& s, int code)
{
    // Results are in tenths of a percent, so 135 is 13.5 %. Each case lists the width code first,
    // then aperture and ratio where they share the level. Width and aperture rows share the user's
    // clip levels, while ratio rows have their own two. Each code in kRows that uses a clip
    // function is listed, so 0 is left for codes without a level.
    switch (code) {
    case 25: case 36: case 31: return 50;
    case 1: case 37: case 32: return 135;
    case 3: case 38: case 33: return 500;
    case 5: case 39: return s.userClip1;
    case 26: case 40: return s.userClip2;
    case 34: return s.userRatio1;
    case 35: return s.userRatio2;
    default: return 0;
    }
}

float UserAngle(const CBeamDataSettings& s, int code)
{
    // Only codes 29 and 30 come here, so any code but 29 means the second angle.
    return Tenths(code == 29 ? s.userAngle1 : s.userAngle2);
}

using Selected = bool (*)(const CBeamDataSettings&);
using Name = CString (*)(const RowContext&, int code, float phi);
using Value = float (*)(const RowContext&, int code, WORD axis);

// Both functions receive the row code, which lets one function serve several rows: WidthName and
// WidthValue cover five codes.
struct RowEntry {
    Selected selected;
    int code;
    Axes axes;
    Needs needs;
    Name name;
    Value value;
    int precisionClass;
};

CString WidthName(const RowContext& c, int code, float phi)
{
    // The resource string must take two floating point numbers, the level and then phi. Code 1
    // passes 13.5 as the level.
    return FormatInCLocale(LoadString(IDS_BEAM_WIDTH_NAME).c_str(), Tenths(ClipOf(c.settings, code)), phi);
}

CString ApertureName(const RowContext& c, int code, float phi)
{
    return FormatInCLocale(LoadString(IDS_BEAM_APERTURE_NAME).c_str(), Tenths(ClipOf(c.settings, code)), phi);
}

CString RatioName(const RowContext& c, int code, float)
{
    return FormatInCLocale(LoadString(IDS_BEAM_RATIO_NAME).c_str(), Tenths(ClipOf(c.settings, code)));
}

// The string id is a template argument because the table holds plain function pointers, which
// cannot carry an id with them.
template <UINT id>
CString PhiName(const RowContext&, int, float phi)
{
    return FormatInCLocale(LoadString(id).c_str(), phi);
}

template <UINT id>
CString AmplitudeName(const RowContext& c, int, float phi)
{
    // The string must take a number and then a text. The unit is passed as a character pointer,
    // valid until the formatting returns.
    return FormatInCLocale(LoadString(id).c_str(), phi, AmplitudeUnitText(c.doc).c_str());
}

CString AngleAmplitudeName(const RowContext& c, int code, float phi)
{
    return FormatInCLocale(LoadString(IDS_BEAM_ANGLE_AMPLITUDE_NAME).c_str(), UserAngle(c.settings, code), phi,
                           AmplitudeUnitText(c.doc).c_str());
}

float WidthValue(const RowContext& c, int code, WORD axis)
{
    // The document gets the level in tenths, unlike the names, which show it converted.
    return c.doc.GetClipWidth(axis, ClipOf(c.settings, code));
}

float ApertureValue(const RowContext& c, int code, WORD axis)
{
    return c.doc.GetNumericalAperture(axis, ClipOf(c.settings, code));
}

float RatioValue(const RowContext& c, int code, WORD)
{
    // The ratio is asked for without an axis, in line with its entries giving one row only.
    return c.doc.GetWidthRatio(ClipOf(c.settings, code));
}

float CentroidValue(const RowContext& c, int, WORD axis) { return c.doc.GetCentroidAngle(axis); }
float PeakValue(const RowContext& c, int, WORD axis) { return c.doc.GetPeakAngle(axis); }
// The document is first asked for the angle and then for the value at that angle, both on the same
// axis.
float CentroidAmplitude(const RowContext& c, int, WORD axis) { return c.doc.GetValueAt(axis, c.doc.GetCentroidAngle(axis)); }
float PeakAmplitude(const RowContext& c, int, WORD axis) { return c.doc.GetValueAt(axis, c.doc.GetPeakAngle(axis)); }
float AngleAmplitude(const RowContext& c, int code, WORD axis) { return c.doc.GetValueAt(axis, UserAngle(c.settings, code)); }
float MfdValue(const RowContext& c, int, WORD axis) { return c.doc.GetMfd(axis); }
float AreaValue(const RowContext& c, int, WORD axis) { return c.doc.GetEffectiveArea(axis); }

// Field and bit are fixed at compile time, so each use is a function of its own that fits the
// selected member. Bit<&S::widthRows, 0x40> is true for a widthRows of 0x41.
template <std::uint32_t CBeamDataSettings::*field, std::uint32_t bit>
bool Bit(const CBeamDataSettings& s)
{
    return (s.*field & bit) != 0;
}

// For fields that are one switch as a whole, where any value but 0 means on.
template <std::uint32_t CBeamDataSettings::*field>
bool On(const CBeamDataSettings& s)
{
    return s.*field != 0;
}

using S = CBeamDataSettings;

// The order here is the order of the rows in the table and in the log. Codes must be unique, since
// FindEntry returns the first match, and not 0, since AddRow marks used codes with it. The bits
// differ from field to field: 5 % is 0x40 in widthRows, 0x01 in apertureRows and 0x10 in
// ratioRows.
const RowEntry kRows[] = {
    {Bit<&S::widthRows, 0x40>, 25, Axes::PerAxis, Needs::Nothing, WidthName, WidthValue, 1},
    {Bit<&S::widthRows, 0x01>, 1, Axes::PerAxis, Needs::Nothing, WidthName, WidthValue, 1},
    {Bit<&S::widthRows, 0x04>, 3, Axes::PerAxis, Needs::Nothing, WidthName, WidthValue, 1},
    {Bit<&S::widthRows, 0x10>, 5, Axes::PerAxis, Needs::Nothing, WidthName, WidthValue, 1},
    {Bit<&S::widthRows, 0x20>, 26, Axes::PerAxis, Needs::Nothing, WidthName, WidthValue, 1},
    {Bit<&S::apertureRows, 0x01>, 36, Axes::PerAxis, Needs::Nothing, ApertureName, ApertureValue, 3},
    {Bit<&S::apertureRows, 0x02>, 37, Axes::PerAxis, Needs::Nothing, ApertureName, ApertureValue, 3},
    {Bit<&S::apertureRows, 0x04>, 38, Axes::PerAxis, Needs::Nothing, ApertureName, ApertureValue, 3},
    {Bit<&S::apertureRows, 0x08>, 39, Axes::PerAxis, Needs::Nothing, ApertureName, ApertureValue, 3},
    {Bit<&S::apertureRows, 0x10>, 40, Axes::PerAxis, Needs::Nothing, ApertureName, ApertureValue, 3},
    {Bit<&S::ratioRows, 0x10>, 31, Axes::One, Needs::Perpendicular, RatioName, RatioValue, 2},
    {Bit<&S::ratioRows, 0x01>, 32, Axes::One, Needs::Perpendicular, RatioName, RatioValue, 2},
    {Bit<&S::ratioRows, 0x02>, 33, Axes::One, Needs::Perpendicular, RatioName, RatioValue, 2},
    {Bit<&S::ratioRows, 0x04>, 34, Axes::One, Needs::Perpendicular, RatioName, RatioValue, 2},
    {Bit<&S::ratioRows, 0x08>, 35, Axes::One, Needs::Perpendicular, RatioName, RatioValue, 2},
    {On<&S::centroidRows>, 6, Axes::PerAxis, Needs::Nothing, PhiName<IDS_BEAM_CENTROID_NAME>, CentroidValue, 1},
    {On<&S::peakRows>, 7, Axes::PerAxis, Needs::Nothing, PhiName<IDS_BEAM_PEAK_NAME>, PeakValue, 1},
    {Bit<&S::amplitudeRows, 0x01>, 27, Axes::PerAxis, Needs::Nothing, AmplitudeName<IDS_BEAM_CENTROID_AMPLITUDE_NAME>,
     CentroidAmplitude, kAmplitudeClass},
    {Bit<&S::amplitudeRows, 0x02>, 28, Axes::PerAxis, Needs::Nothing, AmplitudeName<IDS_BEAM_PEAK_AMPLITUDE_NAME>,
     PeakAmplitude, kAmplitudeClass},
    {Bit<&S::amplitudeRows, 0x04>, 29, Axes::PerAxis, Needs::Nothing, AngleAmplitudeName, AngleAmplitude,
     kAmplitudeClass},
    {Bit<&S::amplitudeRows, 0x08>, 30, Axes::PerAxis, Needs::Nothing, AngleAmplitudeName, AngleAmplitude,
     kAmplitudeClass},
    {On<&S::mfdRows>, 41, Axes::PerAxis, Needs::MfdMode, PhiName<IDS_BEAM_MFD_NAME>, MfdValue, 2},
    {On<&S::effectiveAreaRows>, 42, Axes::PerAxis, Needs::MfdMode, PhiName<IDS_BEAM_AREA_NAME>, AreaValue, 2},
};

// The settings choice alone is not enough: mfdRows is on by default, yet its rows appear only
// while the document is in MFD mode.
bool Present(const RowEntry& entry, const RowContext& c, bool perpendicular)
{
    if (!entry.selected(c.settings)) {
        return false;
    }
    switch (entry.needs) {
    case Needs::Perpendicular: return perpendicular;
    case Needs::MfdMode: return c.doc.IsMfdMode() != FALSE;
    default: return true;
    }
}

const RowEntry* FindEntry(int code)
{
    for (const RowEntry& entry : kRows) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::vector<BeamRow> WalkBeamRows(const CBeamDataSettings& settings, CTavDoc& doc)
{
    const RowContext context{settings, doc};
    const bool perpendicular = doc.GetScanMode() == kPerpendicular;
    const int amplitudeClass = AmplitudePrecisionClass(doc.GetUnits());
    std::vector<BeamRow> rows;
    for (const RowEntry& entry : kRows) {
        if (!Present(entry, context, perpendicular)) {
            continue;
        }
        const int precision = entry.precisionClass == kAmplitudeClass ? amplitudeClass : entry.precisionClass;
        // With widthRows 0x41 in the perpendicular mode this yields four rows: code 25 for axis 0
        // and 1, then code 1 for axis 0 and 1.
        const WORD axes = entry.axes == Axes::PerAxis && perpendicular ? 2 : 1;
        for (WORD axis = 0; axis < axes; ++axis) {
            // The name is made with the phi of its own axis, which tells two rows of the same code
            // apart.
            rows.push_back({entry.code, axis, entry.name(context, entry.code, doc.GetPhi(axis, kDegrees)), precision});
        }
    }
    return rows;
}

float BeamRowValue(const CBeamDataSettings& settings, CTavDoc& doc, int code, WORD axis)
{
    const RowEntry* entry = FindEntry(code);
    // Does not test whether the row is selected or present; only a code absent from the table
    // gives 0.
    return entry != nullptr ? entry->value(RowContext{settings, doc}, code, axis) : 0.0f;
}

CString AmplitudeUnitText(CTavDoc& doc)
{
    switch (doc.GetUnits()) {
    case 0: return LoadString(IDS_UNIT_RELATIVE);
    case 1: return LoadString(IDS_UNIT_COUNTS);
    // The resource string is itself a format here and takes the unit text of the document's
    // reference.
    case 2: return FormatInCLocale(LoadString(IDS_UNIT_INTENSITY).c_str(), doc.GetReferenceUnitText());
    case 3: return LoadString(IDS_UNIT_DECIBELS);
    default: return {};
    }
}

int AmplitudePrecisionClass(WORD units)
{
    // Indexed by the document's units: counts (1) get class 0, whole numbers, and intensity (2)
    // gets class 3, three decimals. Units beyond the table fall back to class 2.
    constexpr int kByUnits[] = {2, 0, 3, 2};
    return units < std::size(kByUnits) ? kByUnits[units] : 2;
}
