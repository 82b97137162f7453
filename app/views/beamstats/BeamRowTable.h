#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#include <vector>

class CBeamDataSettings;
class CTavDoc;

// One row of the Beam Statistics table: the parameter it shows, for which axis, its name and the
// precision class of its numbers (0 to 3).
struct BeamRow {
    int code;
    WORD axis;
    CString name;
    int precisionClass;
};

// The selected rows in table order: per-axis rows for axis 0 and, in perpendicular scan mode,
// axis 1 right after; ratio rows only in perpendicular mode; mode-field diameter and effective
// area only in MFD mode. At most 41 rows.
std::vector<BeamRow> WalkBeamRows(const CBeamDataSettings& settings, CTavDoc& doc);

// The document's current value of a row's parameter.
float BeamRowValue(const CBeamDataSettings& settings, CTavDoc& doc, int code, WORD axis);

// The unit text of the amplitude names and their precision class, by the document's units.
CString AmplitudeUnitText(CTavDoc& doc);
int AmplitudePrecisionClass(WORD units);
