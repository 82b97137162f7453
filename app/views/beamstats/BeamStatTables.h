#pragma once

#include "document/RecordArchive.h"

#include <cstdint>

constexpr int kBeamRowSlots = 50;

// The per-row numbers of the Beam Statistics view. The first five tables hold last value, sum,
// minimum, maximum and sum of squares (continuous and finite modes) or last value, mean, minimum,
// maximum and standard deviation of the window (rolling mode). The saved limits hold the limits
// of the previous row layout while the rows are rebuilt.
struct CBeamStatTables {
    static constexpr int kEntries = kBeamRowSlots + 1;

    double value[kEntries];
    double sum[kEntries];
    double minimum[kEntries];
    double maximum[kEntries];
    double squares[kEntries];
    double minLimit[kEntries];
    double maxLimit[kEntries];
    std::uint32_t minLimitOn[kEntries];
    std::uint32_t maxLimitOn[kEntries];
    double savedMinLimit[kEntries];
    double savedMaxLimit[kEntries];
    std::uint32_t savedMinLimitOn[kEntries];
    std::uint32_t savedMaxLimitOn[kEntries];

    void ClearStatistics();
    void ClearLimits();
    BOOL AnyLimitEnabled() const;
    // The limits become the saved ones of the previous layout; the limits are cleared.
    void SaveLimitsForRebuild();
    void TakeSavedLimits(int row, int savedRow);

    // Five records of 50 doubles: value, sum, minimum, maximum, squares.
    BOOL ReadStatistics(CRecordArchive* ar);
    BOOL WriteStatistics(CRecordArchive* ar) const;
    // Minimum and maximum limits (50 doubles each), then their switches (50 u32 each).
    BOOL ReadLimits(CRecordArchive* ar);
    BOOL WriteLimits(CRecordArchive* ar) const;
};

// Workspace kinds whose files carry the view's tables.
constexpr WorkspaceKind kStatisticsKinds[] = {8, 16};
constexpr WorkspaceKind kLimitKinds[] = {5, 8, 16};
constexpr WorkspaceKind kSettingsOnlyKind = 3;

bool CarriesStatistics(WorkspaceKind kind);
bool CarriesLimits(WorkspaceKind kind);
// Files later than version (4, 0, 0), compared from the lowest byte, carry the limit tables.
bool VersionHasLimits(DWORD version);
