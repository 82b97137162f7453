/*
 * Describes the quantities the time statistics can plot and reads one value of the chosen quantity
 * from the document. One table holds the name, format and limits of each type, and the lookups by
 * number and by name search it and fall back to the angular width. TakeSample resolves the
 * settings' type through the same table before it picks the document call, so an unlisted type
 * number is sampled as a width too.
 */
#include "views/timestats/TimeStatParamTypes.h"

#include "document/TavDoc.h"
#include "mfc/StringTable.h"
#include "resources/StringIds.h"
#include "views/timestats/TimeStatSettings.h"
#include "win32/CLocaleFormat.h"


namespace {

constexpr int kPerpendicularScanMode = 2;
constexpr float kTenths = 0.1f;

enum : WORD {
    kWidth = 22,
    kCentroid = 23,
    kPeak = 24,
    kRatio = 25,
    kAmplitude = 26,
    kMfd = 27,
    kAperture = 28,
    kArea = 29,
};

// The first entry must stay the width, since ParamTypeInfo returns it for a type that matches
// none. The order of the others is free, as the lookups compare the type or the name and do not
// index.
const TimeStatParamType kParamTypes[] = {
    {kWidth, IDS_PARAM_ANGULAR_WIDTH, "%.2f", 0.1, 180.0f, false},
    {kCentroid, IDS_PARAM_ANGULAR_CENTROID, "%.2f", 0.1, 90.0f, true},
    {kPeak, IDS_PARAM_ANGULAR_PEAK, "%.2f", 0.1, 90.0f, true},
    {kRatio, IDS_PARAM_ANGLE_RATIO, "%.2f", 0.01, 1.0f, false},
    {kAmplitude, IDS_PARAM_AMPLITUDE, "%.3f", 0.01, 10000.0f, false},
    {kMfd, IDS_PARAM_MFD, "%9.2f", 0.01, 10000.0f, false},
    {kAperture, IDS_PARAM_NUMERICAL_APERTURE, "%9.2f", 0.01, 1.0f, false},
    {kArea, IDS_PARAM_EFFECTIVE_AREA, "%9.2f", 0.01, 10000.0f, false},
};

// The angle at which TakeSample reads the amplitude. The user angle is held in tenths of a degree,
// so 255 becomes 25.5; an unknown reference gives no angle and therefore no sample.
std::optional<float> AmplitudeAngle(CTavDoc& doc, const CTimeStatSettings& settings, WORD axis)
{
    switch (settings.amplitudeReference) {
    case 0: return doc.GetCentroidAngle(axis);
    case 1: return doc.GetPeakAngle(axis);
    case 2: return static_cast<float>(settings.userAngle) * kTenths;
    default: return std::nullopt;
    }
}

} // namespace

const TimeStatParamType& ParamTypeInfo(WORD type)
{
    for (const TimeStatParamType& entry : kParamTypes) {
        if (entry.type == type) {
            return entry;
        }
    }
    return kParamTypes[0];
}

CString ParamTypeName(WORD type)
{
    return LoadString(ParamTypeInfo(type).nameId);
}

WORD ParamTypeFromName(const CString& name)
{
    for (const TimeStatParamType& entry : kParamTypes) {
        // The comparison is with the text as loaded from the string table, so a name stored under
        // other resource texts is not found and ends as the width.
        if (LoadString(entry.nameId) == name) {
            return entry.type;
        }
    }
    return kWidth;
}

CString AmplitudeUnitText(CTavDoc& doc, bool withDecibels)
{
    switch (doc.GetUnits()) {
    case 0: return LoadString(IDS_UNIT_RELATIVE);
    case 1: return LoadString(IDS_UNIT_COUNTS);
    case 2: return FormatInCLocale(LoadString(IDS_UNIT_INTENSITY).c_str(), doc.GetReferenceUnitText());
    case 3: return withDecibels ? LoadString(IDS_UNIT_DECIBEL) : CString();
    default: return "";
    }
}

std::optional<double> TakeSample(CTavDoc& doc, const CTimeStatSettings& settings, WORD axis)
{
    const WORD clip = settings.clipLevel;
    switch (ParamTypeInfo(settings.paramType).type) {
    case kCentroid: return doc.GetCentroidAngle(axis);
    case kPeak: return doc.GetPeakAngle(axis);
    case kRatio:
        if (doc.GetScanMode() != kPerpendicularScanMode) {
            return std::nullopt;
        }
        return doc.GetWidthRatio(clip);
    case kAmplitude: {
        const std::optional<float> angle = AmplitudeAngle(doc, settings, axis);
        if (!angle) {
            return std::nullopt;
        }
        return doc.GetValueAt(axis, *angle);
    }
    case kMfd:
        if (!doc.IsMfdMode()) {
            return std::nullopt;
        }
        return doc.GetMfd(axis);
    case kAperture: return doc.GetNumericalAperture(axis, clip);
    case kArea:
        if (!doc.IsMfdMode()) {
            return std::nullopt;
        }
        return doc.GetEffectiveArea(axis);
    default: return doc.GetClipWidth(axis, clip);
    }
}
