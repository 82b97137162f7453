#pragma once

#include "chart2d/XrtChart.h"
#include "chart2d/XrtData.h"
#include "views/timestats/TimeStatSettings.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// What the graph needs from the view that shows it.
class TimeStatGraphHost {
public:
    virtual ~TimeStatGraphHost() = default;
    // One sample of the plotted quantity for an axis; none when it cannot be had.
    virtual std::optional<double> SampleOf(WORD axis) = 0;
    virtual BOOL ConfirmErase() = 0;
    virtual void ApplySetLabels() = 0;
    virtual void StopCollecting() = 0;
    virtual bool IsFrameMinimised() const = 0;
    virtual void RefreshView() = 0;
};

// The data side of the time statistics chart: the chart data object (the parameter sets, then
// per parameter set a block of statistic sets: mean, minimum, maximum, mean+s, mean+2s, mean-s,
// mean-2s, each present with its bit), the running statistics, the automatic axes, the X
// values, the calculations table and the reset. Works on the view's settings and chart; without
// a chart only the data and the statistics are kept.
class TimeStatGraph {
public:
    TimeStatGraph(CTimeStatSettings& settings, TimeStatGraphHost& host);

    void SetChart(std::shared_ptr<XrtChart> chart) { chart_ = std::move(chart); }
    const std::shared_ptr<XrtChart>& Chart() const { return chart_; }
    const std::shared_ptr<XrtData>& Data() const { return data_; }

    int SetTotal() const;
    void AllocChartData();
    void ResetChartData();
    void FreeChartData();
    // An empty data object of the settings' capacity in place of the current one.
    void ReplaceWithEmptyData();
    void OnNewData();
    void UpdateStatLines();
    void UpdateXAxis();
    void BuildCalcTable();
    void UpdateCalcTable();
    void OnResetGraph();
    // The reset after the data object was rebuilt: nothing is left to keep, so nothing is asked.
    void ResetWithoutQuestion();

    // Recomputes a set's statistics from its points 0 to count - 1.
    void RecomputeStatistics(int set);
    void ApplyLineColors();
    void ApplySetLabelsToChart();
    void ApplyFonts();
    void ApplyGrid();
    void ApplyCreationProperties();
    void SetRepaint(bool on);

    double Mean(int set) const;
    double Deviation(int set) const;
    const std::array<std::string, 3>& CalcLines() const { return calcLines_; }

    bool resetPending = false;
    bool chartPaused = false;
    bool calcLinesStale = false;

private:
    void ClearStatistics();
    void TakeValue(int set, double value);
    void AutoScaleY();
    void GrowX();
    void ShowAfterReset();
    int StatSetsPerParameterSet() const;
    WORD AxisOfSet(int set) const;

    CTimeStatSettings& settings_;
    TimeStatGraphHost& host_;
    std::shared_ptr<XrtChart> chart_;
    std::shared_ptr<XrtData> data_;
    std::array<double, 3> sums_{};
    std::array<double, 3> minima_{};
    std::array<double, 3> maxima_{};
    std::array<double, 3> sumsOfSquares_{};
    std::array<std::string, 3> calcLines_; // Windows-1252, as the names are stored
};
