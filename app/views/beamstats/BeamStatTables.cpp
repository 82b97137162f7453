/*
 * Holds the arithmetic-free side of the statistics tables: clearing them, carrying limits over to
 * a new row layout, and storing them in an archive as one fixed-size record per table. For a new
 * layout, SaveLimitsForRebuild sets the limits aside once, and TakeSavedLimits then brings back
 * those of each row that continues. The functions at the end tell from the workspace kind and
 * version which tables a file carries.
 */
#include "views/beamstats/BeamStatTables.h"

#include "document/RecordFields.h"

#include <algorithm>
#include <iterator>

namespace {

// Stores the first 50 of the 51 entries: 400 bytes for doubles, 200 for the switches.
template <typename T>
BOOL WriteTable(CRecordArchive* ar, const T (&table)[CBeamStatTables::kEntries])
{
    unsigned char bytes[kBeamRowSlots * sizeof(T)];
    FieldWriter writer(bytes);
    for (int row = 0; row < kBeamRowSlots; ++row) {
        writer(table[row]);
    }
    return WriteRecord(ar, bytes, sizeof bytes) != 0 ? TRUE : FALSE;
}

// A record shorter than the table changes only its leading rows.
template <typename T>
BOOL ReadTable(CRecordArchive* ar, T (&table)[CBeamStatTables::kEntries])
{
    unsigned char bytes[kBeamRowSlots * sizeof(T)];
    // The buffer starts with the current values, so rows beyond a short record are decoded back to
    // what they were. A record of 80 bytes replaces rows 0 to 9 of a double table.
    FieldWriter current(bytes);
    for (int row = 0; row < kBeamRowSlots; ++row) {
        current(table[row]);
    }
    // Decoding has not begun here, so a failed read leaves the table as it was.
    if (ReadRecord(ar, bytes, sizeof bytes) == 0) {
        return FALSE;
    }
    FieldReader reader(bytes);
    for (int row = 0; row < kBeamRowSlots; ++row) {
        reader(table[row]);
    }
    return TRUE;
}

template <typename T>
void Zero(T (&table)[CBeamStatTables::kEntries])
{
    std::fill(std::begin(table), std::end(table), T{});
}

bool Contains(const WorkspaceKind* begin, const WorkspaceKind* end, WorkspaceKind kind)
{
    return std::find(begin, end, kind) != end;
}

} // namespace

void CBeamStatTables::ClearStatistics()
{
    Zero(value);
    Zero(sum);
    Zero(minimum);
    Zero(maximum);
    Zero(squares);
}

// The saved limits go too, so a later TakeSavedLimits cannot bring old ones back.
void CBeamStatTables::ClearLimits()
{
    Zero(minLimit);
    Zero(maxLimit);
    Zero(minLimitOn);
    Zero(maxLimitOn);
    Zero(savedMinLimit);
    Zero(savedMaxLimit);
    Zero(savedMinLimitOn);
    Zero(savedMaxLimitOn);
}

BOOL CBeamStatTables::AnyLimitEnabled() const
{
    for (int row = 0; row < kBeamRowSlots; ++row) {
        if (minLimitOn[row] != 0 || maxLimitOn[row] != 0) {
            return TRUE;
        }
    }
    return FALSE;
}

// Call this once per rebuild: a second call would replace the saved limits with the cleared ones.
// Rows that take nothing back end up with their limits off.
void CBeamStatTables::SaveLimitsForRebuild()
{
    std::copy(std::begin(minLimit), std::end(minLimit), savedMinLimit);
    std::copy(std::begin(maxLimit), std::end(maxLimit), savedMaxLimit);
    std::copy(std::begin(minLimitOn), std::end(minLimitOn), savedMinLimitOn);
    std::copy(std::begin(maxLimitOn), std::end(maxLimitOn), savedMaxLimitOn);
    Zero(minLimit);
    Zero(maxLimit);
    Zero(minLimitOn);
    Zero(maxLimitOn);
}

// The first index belongs to the new layout, the second to the old one. Neither is checked, so
// both must lie within the tables.
void CBeamStatTables::TakeSavedLimits(int row, int savedRow)
{
    minLimit[row] = savedMinLimit[savedRow];
    maxLimit[row] = savedMaxLimit[savedRow];
    minLimitOn[row] = savedMinLimitOn[savedRow];
    maxLimitOn[row] = savedMaxLimitOn[savedRow];
}

// The records must be read in the order they were written. Reading stops at the first failure, and
// tables already read keep their new values.
BOOL CBeamStatTables::ReadStatistics(CRecordArchive* ar)
{
    return ReadTable(ar, value) && ReadTable(ar, sum) && ReadTable(ar, minimum) && ReadTable(ar, maximum) &&
           ReadTable(ar, squares);
}

BOOL CBeamStatTables::WriteStatistics(CRecordArchive* ar) const
{
    return WriteTable(ar, value) && WriteTable(ar, sum) && WriteTable(ar, minimum) && WriteTable(ar, maximum) &&
           WriteTable(ar, squares);
}

BOOL CBeamStatTables::ReadLimits(CRecordArchive* ar)
{
    return ReadTable(ar, minLimit) && ReadTable(ar, maxLimit) && ReadTable(ar, minLimitOn) &&
           ReadTable(ar, maxLimitOn);
}

BOOL CBeamStatTables::WriteLimits(CRecordArchive* ar) const
{
    return WriteTable(ar, minLimit) && WriteTable(ar, maxLimit) && WriteTable(ar, minLimitOn) &&
           WriteTable(ar, maxLimitOn);
}

bool CarriesStatistics(WorkspaceKind kind)
{
    return Contains(std::begin(kStatisticsKinds), std::end(kStatisticsKinds), kind);
}

bool CarriesLimits(WorkspaceKind kind)
{
    return Contains(std::begin(kLimitKinds), std::end(kLimitKinds), kind);
}

// The lowest byte weighs most, so the number cannot be compared as a whole: 0x00000005 is (5, 0,
// 0) and later than 0x00000104, which is (4, 1, 0). 0x00010004 passes as (4, 0, 1), while
// 0x00000004 does not.
bool VersionHasLimits(DWORD version)
{
    const DWORD major = version & 0xFF;
    const DWORD minor = (version >> 8) & 0xFF;
    const DWORD build = (version >> 16) & 0xFF;
    return major != 4 ? major > 4 : minor != 0 ? minor > 0 : build > 0;
}
