/*
 * Keeps the running statistics of each row in the shared tables, reads them out again, judges the
 * limits and formats the cells. The columns sum and squares have two meanings: true sums in the
 * continuous and finite modes, but mean and standard deviation in rolling mode. AccumulateSample
 * therefore belongs with SummedNumbers and AccumulateRolling with RollingNumbers; mixing the pairs
 * gives wrong numbers.
 */
#include "views/beamstats/BeamRowStatistics.h"

#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "views/beamstats/RunningStats.h"
#include "win32/CLocaleFormat.h"

#include <cmath>

namespace {

// Formats of Value, Mean, Min, Max and Std Dev by precision class.
constexpr const char* kFormats[4][5] = {
    {"%.0f", "%.1f", "%.0f", "%.0f", "%.1f"},
    {"%.1f", "%.2f", "%.1f", "%.1f", "%.2f"},
    {"%.2f", "%.3f", "%.2f", "%.2f", "%.3f"},
    {"%.3f", "%.4f", "%.3f", "%.3f", "%.4f"},
};

// The class must be 0 to 3 and the statistic one of the first five, as the format table has no
// entries for the limits. Class 1 with kMean formats 12.3 as 12.30.
CString Format(int precisionClass, BeamStatistic statistic, double number)
{
    return FormatInCLocale(kFormats[precisionClass][statistic], number);
}

} // namespace

CString StatisticHeading(BeamStatistic statistic)
{
    if (statistic == kMinLimit) {
        return LoadString(IDS_MIN_LIMIT_HEADING);
    }
    if (statistic == kMaxLimit) {
        return LoadString(IDS_MAX_LIMIT_HEADING);
    }
    // Works only while the ids of the first five headings are consecutive and in the order of the
    // enum.
    return LoadString(IDS_VALUE_HEADING + statistic);
}

void AccumulateSample(CBeamStatTables& t, int row, double value, std::uint32_t n)
{
    t.value[row] = value;
    // The first sample overwrites the row, so nothing left from an earlier run enters the sums.
    if (n == 1) {
        t.sum[row] = t.minimum[row] = t.maximum[row] = value;
        t.squares[row] = value * value;
        return;
    }
    t.sum[row] += value;
    if (value <= t.minimum[row]) {
        t.minimum[row] = value;
    }
    if (value >= t.maximum[row]) {
        t.maximum[row] = value;
    }
    t.squares[row] += value * value;
}

BeamRowNumbers SummedNumbers(const CBeamStatTables& t, int row, std::uint32_t n)
{
    double stdDev = 0.0;
    if (n > 1) {
        // Sample variance from the sums alone. Samples 1, 2 and 3 give sum 6 and squares 14, so
        // (14 - 36 / 3) / 2 = 1. The divisor n - 1 is why one sample is left at 0.
        const double variance = (t.squares[row] - t.sum[row] * t.sum[row] / n) / (n - 1);
        // Rounding can push the difference of nearly equal samples slightly below zero, where the
        // root would be NaN.
        stdDev = variance > 0.0 ? std::sqrt(variance) : 0.0;
    }
    return {static_cast<float>(t.value[row]), static_cast<float>(t.sum[row] / n), static_cast<float>(t.minimum[row]),
            static_cast<float>(t.maximum[row]), static_cast<float>(stdDev)};
}

void AccumulateRolling(CBeamStatTables& t, int row, double value, CRunningStats& window)
{
    window.Add(value);
    t.value[row] = value;
    // The mean goes in directly here, and the deviation into squares, so RollingNumbers needs no
    // count.
    t.sum[row] = window.Mean();
    t.minimum[row] = window.m_min;
    t.maximum[row] = window.m_max;
    t.squares[row] = window.StdDev();
}

BeamRowNumbers RollingNumbers(const CBeamStatTables& t, int row)
{
    return {static_cast<float>(t.value[row]), static_cast<float>(t.sum[row]), static_cast<float>(t.minimum[row]),
            static_cast<float>(t.maximum[row]), static_cast<float>(t.squares[row])};
}

int LimitState(const CBeamStatTables& t, int row)
{
    if (t.minLimitOn[row] == 0 && t.maxLimitOn[row] == 0) {
        return 0;
    }
    // Only the latest value is compared, not the mean, and a value equal to a limit is still
    // within it. The maximum is tested first, so it wins when a value breaks both.
    if (t.maxLimitOn[row] != 0 && t.value[row] > t.maxLimit[row]) {
        return 3;
    }
    if (t.minLimitOn[row] != 0 && t.value[row] < t.minLimit[row]) {
        return 2;
    }
    return 1;
}

std::vector<CString> RowCellTexts(const BeamRowNumbers& numbers, const CBeamStatTables& t, int row,
                                  int precisionClass, std::uint32_t shownStatistics)
{
    const float shown[] = {numbers.value, numbers.mean, numbers.min, numbers.max, numbers.stdDev};
    std::vector<CString> cells;
    for (int s = kValue; s < kStatisticCount; ++s) {
        if ((shownStatistics & (1u << s)) == 0) {
            continue;
        }
        if (s == kMinLimit) {
            // A limit that is off still gives an empty cell, which keeps the later cells in their
            // columns. A limit uses the format of kMin or kMax, so it has as many decimals as the
            // value.
            cells.push_back(t.minLimitOn[row] != 0 ? Format(precisionClass, kMin, t.minLimit[row]) : CString());
        } else if (s == kMaxLimit) {
            cells.push_back(t.maxLimitOn[row] != 0 ? Format(precisionClass, kMax, t.maxLimit[row]) : CString());
        } else {
            // The index stays within the five numbers because both limits have been handled above.
            cells.push_back(Format(precisionClass, static_cast<BeamStatistic>(s), shown[s]));
        }
    }
    return cells;
}
