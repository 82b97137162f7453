#pragma once

#include "mfc/CString.h"
#include "views/beamstats/BeamStatTables.h"

#include <cstdint>
#include <vector>

class CRunningStats;

// The statistics of the table's columns, in column order (bit 1 << statistic).
enum BeamStatistic { kValue, kMean, kMin, kMax, kStdDev, kMinLimit, kMaxLimit, kStatisticCount };

// The column heading of a statistic ("Value", "Mean", ... "Max Limit").
CString StatisticHeading(BeamStatistic statistic);

// The five numbers a row shows, in single precision as they are formatted.
struct BeamRowNumbers {
    float value;
    float mean;
    float min;
    float max;
    float stdDev;
};

// Continuous and finite modes: enters value as the n-th sample of the row (n >= 1).
void AccumulateSample(CBeamStatTables& tables, int row, double value, std::uint32_t n);
// The numbers from the sums of n samples.
BeamRowNumbers SummedNumbers(const CBeamStatTables& tables, int row, std::uint32_t n);
// Rolling mode: enters value into the row's window and keeps its statistics in the tables.
void AccumulateRolling(CBeamStatTables& tables, int row, double value, CRunningStats& window);
// The numbers rolling mode keeps in the tables.
BeamRowNumbers RollingNumbers(const CBeamStatTables& tables, int row);

// 0 no limit on, 1 within its limits, 2 below the minimum, 3 above the maximum.
int LimitState(const CBeamStatTables& tables, int row);

// The row's cell texts for the shown statistics, in column order.
std::vector<CString> RowCellTexts(const BeamRowNumbers& numbers, const CBeamStatTables& tables, int row,
                                  int precisionClass, std::uint32_t shownStatistics);
