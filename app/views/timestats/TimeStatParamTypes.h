#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#include <optional>

class CTavDoc;
class CTimeStatSettings;

// One quantity the time statistics view can plot: its name (string id), the format of its
// mean, minimum and maximum in the calculations table, the step its automatic Y range snaps to,
// and the Y bounds the Axes box allows (the limit, and minus the limit when negatives occur).
struct TimeStatParamType {
    WORD type;
    UINT nameId;
    const char* tableFormat;
    double yStep;
    float yLimit;
    bool negativeAllowed;
};

// The entry of a type; any type outside 23..29 gives the entry of 22, "Angular Width".
const TimeStatParamType& ParamTypeInfo(WORD type);
CString ParamTypeName(WORD type);
// The type whose name equals the text; 22 for any other text.
WORD ParamTypeFromName(const CString& name);

// The unit text of amplitude names for the document's display units: "(a.u.)", " (cnts)",
// "(<reference unit>/sr)", and "(dB)" only when asked for; "" for any other unit.
CString AmplitudeUnitText(CTavDoc& doc, bool withDecibels);

// One sample of the settings' quantity for an axis, read from the document; none when the
// quantity cannot be had in the document's mode (ratio outside perpendicular scans, mode-field
// diameter and effective area outside MFD mode) or the amplitude reference is unknown.
std::optional<double> TakeSample(CTavDoc& doc, const CTimeStatSettings& settings, WORD axis);
