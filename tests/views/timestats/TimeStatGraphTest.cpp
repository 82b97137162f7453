/*
 * Drives the graph object without a window: a fake host supplies scripted samples and counts the
 * graph's requests. The fixture, the graph and the tests share one settings object, so the graph
 * writes its axis ranges and point count into it, and the tests both read these and change them
 * between samples. Feed queues a value and then calls OnNewData, which makes the graph pull that
 * value back out of the host. Expected numbers are then read from the settings, the chart and its
 * data block.
 */
#include "views/timestats/TimeStatGraph.h"

#include "resources/StringTable.h"
#include "views/timestats/TimeStatSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

namespace {

// Hands out scripted samples and records what the graph asks of its view.
class FakeHost final : public TimeStatGraphHost {
public:
    std::optional<double> SampleOf(WORD axis) override
    {
        // The request is logged before the queue is looked at, so axes also records requests that
        // got no value.
        axes.push_back(axis);
        // An empty queue answers like a failed measurement, so a test that queues too little loses
        // points instead of crashing on front().
        if (samples.empty()) {
            return std::nullopt;
        }
        const std::optional<double> value = samples.front();
        samples.pop_front();
        return value;
    }
    BOOL ConfirmErase() override
    {
        ++questions;
        return eraseAnswer;
    }
    void ApplySetLabels() override { ++labelUpdates; }
    void StopCollecting() override { ++stops; }
    bool IsFrameMinimised() const override { return false; }
    void RefreshView() override {}

    std::deque<std::optional<double>> samples;
    std::deque<WORD> axes;
    BOOL eraseAnswer = TRUE;
    int questions = 0;
    int labelUpdates = 0;
    int stops = 0;
};

class TimeStatGraphTest : public ::testing::Test {
protected:
    TimeStatGraphTest()
    {
        InstallStringTable();
        settings.capacity = 1000;
        settings.setCount = 1;
        settings.axisChoice = 0;
        // The chart has to be attached before the reset, because the tests read labels, styles and
        // data back through it.
        graph.SetChart(XrtCreate());
        graph.ResetChartData();
    }

    void Feed(std::initializer_list<double> values)
    {
        // Values go in one at a time with a call after each, so a single-axis graph never finds
        // more than one waiting.
        for (const double value : values) {
            host.samples.push_back(value);
            graph.OnNewData();
        }
    }

    // Settings and host must stay declared above graph: members are built in this order and the
    // graph takes both in its initialiser.
    CTimeStatSettings settings;
    FakeHost host;
    TimeStatGraph graph{settings, host};
};

} // namespace

TEST_F(TimeStatGraphTest, AutomaticYRangeSnapsToTheStepWithAMargin)
{
    // The limits end up 0.1 beyond the lowest and the highest sample: 10.0 gives 9.9 and 10.4
    // gives 10.5. The same pair must reach both the settings and the chart.
    Feed({10.0, 10.4});
    EXPECT_NEAR(settings.yMin, 9.9, 1e-5);
    EXPECT_NEAR(settings.yMax, 10.5, 1e-5);
    EXPECT_NEAR(graph.Chart()->Values().yMin, 9.9, 1e-5);
    EXPECT_NEAR(graph.Chart()->Values().yMax, 10.5, 1e-5);
}

TEST_F(TimeStatGraphTest, AutomaticYRangeFollowsAtCounts2To8ThenEveryTenth)
{
    // Each sample doubles the last, so every rescale moves the maximum.
    std::vector<int> rescaled;
    for (int count = 1; count <= 21; ++count) {
        const float before = settings.yMax;
        Feed({10.0 * std::pow(2.0, count)});
        if (settings.yMax != before) {
            rescaled.push_back(count);
        }
    }
    // Counts 12 to 18 are absent although their samples lie far above the maximum: past 8 the
    // range waits for the next multiple of ten. Count 1 leaves the range as it was.
    EXPECT_EQ(rescaled, (std::vector<int>{2, 4, 6, 8, 10, 20}));
}

TEST_F(TimeStatGraphTest, ConstantSamplesKeepAYRangeWithHeight)
{
    // Two equal samples have no spread, so limits taken straight from them would meet and leave an
    // axis of height zero.
    Feed({10.0, 10.0});
    EXPECT_LT(settings.yMin, 10.0f);
    EXPECT_GT(settings.yMax, 10.0f);
}

TEST_F(TimeStatGraphTest, AutomaticXMaximumGrowsByHalfAndSnapsToWholePoints)
{
    std::vector<float> maxima;
    for (int count = 1; count <= 23; ++count) {
        Feed({0.5});
        if (maxima.empty() || maxima.back() != settings.xMax) {
            maxima.push_back(settings.xMax);
        }
    }
    // Each step is the old maximum times 1.5, cut to a whole point: 10 gives 15, 15 gives 22.5 and
    // so 22, and 22 gives 33. The loop runs to 23 because that is the first count past 22.
    EXPECT_EQ(maxima, (std::vector<float>{10.0f, 15.0f, 22.0f, 33.0f}));
}

TEST_F(TimeStatGraphTest, AutomaticXMaximumIsCappedAt30000)
{
    settings.capacity = 30000;
    graph.ResetChartData();
    // Count and maximum are set by hand to skip 25000 samples. Half as much again as 22000 would
    // be 33000, which the limit cuts to 30000.
    settings.count = 25000;
    settings.xMax = 22000.0f;
    Feed({0.5});
    EXPECT_EQ(settings.xMax, 30000.0f);
}

TEST_F(TimeStatGraphTest, ManualModeFullCapacityAndFailedConditions)
{
    settings.autoX = 0;
    settings.manual = 1;
    Feed({1.0});
    EXPECT_EQ(settings.count, 1);
    EXPECT_EQ(host.stops, 1);

    settings.manual = 0;
    // An empty optional stands for a sample whose conditions failed. It adds no point, and it does
    // not stop the collection either: the stop count goes from 1 to just 2 by the end of the test.
    host.samples.push_back(std::nullopt);
    graph.OnNewData();
    EXPECT_EQ(settings.count, 1);
    EXPECT_EQ(graph.Data()->PointsInUse(), 1);

    settings.count = settings.capacity;
    host.samples.push_back(2.0);
    graph.OnNewData();
    EXPECT_EQ(settings.count, settings.capacity);
    EXPECT_EQ(host.stops, 2);
    EXPECT_EQ(host.samples.size(), 1u); // not even asked
}

TEST_F(TimeStatGraphTest, BothAxesTakeOneSampleEachAndSetsHaveTheirBlocks)
{
    settings.setCount = 2;
    settings.axisChoice = kAxisBoth;
    settings.statLines = kStatMean | kStatDeviation;
    graph.ResetChartData();
    // Two curves come first, then a block of five lines for each axis: the mean and four deviation
    // lines. That makes 2 + 2 × 5 = 12.
    EXPECT_EQ(graph.SetTotal(), 12);
    settings.colors[0] = 0x11;
    settings.colors[1] = 0x22;
    graph.ApplyLineColors();
    for (int set = 0; set < 12; ++set) {
        // Sets 2 to 6 are the first axis's lines and take the colour of curve 0; sets 7 to 11
        // belong to curve 1.
        const COLORREF expected = (set == 0 || (set >= 2 && set <= 6)) ? 0x11 : 0x22;
        EXPECT_EQ(graph.Chart()->GetNthDataStyle(set).color, expected) << set;
    }
    host.samples = {1.0, 2.0};
    graph.OnNewData();
    // Two values were taken but the count rises by one, since it counts points in time and not
    // samples per axis.
    EXPECT_EQ(settings.count, 1);
    EXPECT_EQ(host.axes, (std::deque<WORD>{0, 1}));
    EXPECT_EQ(graph.Data()->Y(1, 0), 2.0);
}

TEST_F(TimeStatGraphTest, StatisticLinesAreWrittenOnlyInsideTheOpenYRange)
{
    settings.autoY = 0;
    settings.statLines = kStatMean | kStatDeviation;
    graph.AllocChartData();
    Feed({0.5, 0.5, 0.5});
    EXPECT_EQ(graph.Data()->Y(1, 999), 0.5); // the mean over every capacity point

    // A line outside the range keeps what it showed before.
    graph.ResetChartData();
    settings.count = 0;
    settings.yMax = 10.0f;
    Feed({0.3, 0.8});
    for (int set = 1; set <= 5; ++set) {
        // The value -7.0 is a marker that none of the line calculations below can yield, so
        // finding it later means the line was not written.
        graph.Data()->FillSet(set, -7.0);
    }
    settings.yMax = 1.0f;
    graph.UpdateStatLines();
    const double mean = 0.55;
    // The samples lie 0.25 either side of the mean. Their squares add up to 0.125, divided by n -
    // 1 = 1, so sigma is about 0.354 and the four lines fall near 0.90, 1.26, 0.20 and -0.16.
    const double sigma = std::sqrt(0.125);
    ASSERT_NEAR(graph.Mean(0), mean, 1e-12);
    ASSERT_NEAR(graph.Deviation(0), sigma, 1e-12);
    EXPECT_NEAR(graph.Data()->Y(1, 0), mean, 1e-12);
    EXPECT_NEAR(graph.Data()->Y(2, 0), mean + sigma, 1e-12);
    EXPECT_EQ(graph.Data()->Y(3, 0), -7.0); // mean + 2s lies above 1
    EXPECT_NEAR(graph.Data()->Y(4, 0), mean - sigma, 1e-12);
    EXPECT_EQ(graph.Data()->Y(5, 0), -7.0); // mean - 2s lies below 0

    graph.ResetChartData();
    settings.count = 0;
    settings.yMax = 10.0f;
    // The mean of 0.25 and 0.75 is exactly 0.5 in binary, so the comparison with the maximum below
    // is a true tie and no rounding decides it.
    Feed({0.25, 0.75});
    settings.yMax = 0.5f;
    graph.Data()->FillSet(1, -7.0);
    graph.UpdateStatLines();
    EXPECT_EQ(graph.Data()->Y(1, 0), -7.0); // a mean of exactly the maximum
}

TEST_F(TimeStatGraphTest, SwitchingALineOnKeepsThePoints)
{
    settings.autoY = 0;
    Feed({0.25, 0.75});
    settings.statLines = kStatMinimum | kStatMaximum;
    graph.AllocChartData();
    EXPECT_EQ(graph.SetTotal(), 3);
    EXPECT_EQ(graph.Data()->PointsInUse(), 2);
    EXPECT_EQ(graph.Data()->Y(0, 1), 0.75);
    EXPECT_EQ(graph.Data()->Y(1, 0), 0.25);
    EXPECT_EQ(graph.Data()->Y(2, 0), 0.75);
    // The chart must show the very block the graph now holds; a pointer to an earlier one would
    // draw old data after the reallocation.
    EXPECT_EQ(graph.Chart()->Data(), graph.Data());
}

TEST_F(TimeStatGraphTest, XAxisSnapsToWholeSamples)
{
    settings.xUnit = kTimeUnitSeconds;
    settings.updateRate = 10;
    settings.xMin = 0.04f;
    settings.xMax = 1.26f;
    graph.UpdateXAxis();
    // At 10 samples a second 0.04 s is 0.4 samples and rounds to 0, while 1.26 s is 12.6 samples
    // and rounds to 13, which is 1.3 s.
    EXPECT_NEAR(settings.xMin, 0.0, 1e-6);
    EXPECT_NEAR(settings.xMax, 1.3, 1e-6);
    EXPECT_NEAR(graph.Data()->X(2), 0.2, 1e-12);
    EXPECT_EQ(graph.Chart()->Values().xTitle, "Seconds");

    // 90 per minute: samples are 2/3 s apart, and so are the x values.
    settings.rateUnit = 1;
    settings.updateRate = 90;
    graph.UpdateXAxis();
    EXPECT_NEAR(graph.Data()->X(3), 2.0, 1e-9);

    settings.xUnit = kTimeUnitPoints;
    settings.xMin = 0.0f;
    settings.xMax = 10.0f;
    graph.UpdateXAxis();
    // Points are numbered from 1, so a minimum of 0 is lifted to 1 and the first x value is 1.
    EXPECT_EQ(settings.xMin, 1.0f);
    EXPECT_EQ(settings.xMax, 10.0f);
    EXPECT_EQ(graph.Data()->X(0), 1.0);
    EXPECT_EQ(graph.Chart()->Values().xTitle, "Points");
}

TEST_F(TimeStatGraphTest, CalculationsTablePadsTheNameAndFormatsTheColumns)
{
    settings.showCalculations = 1;
    settings.SetName(0, "Angular Width");
    Feed({12.345});
    graph.BuildCalcTable();
    const std::string name = "Angular Width        ";
    // The columns are mean, minimum, maximum and deviation. A single sample has no spread, and its
    // deviation prints as zero.
    EXPECT_EQ(graph.CalcLines()[1], name + "  12.35  12.35  12.35      0.0000");
    EXPECT_EQ(graph.CalcLines()[2], "");
    const std::vector<std::string>& footer = graph.Chart()->Values().footerLines;
    ASSERT_EQ(footer.size(), 3u);
    EXPECT_EQ(footer[0].size(), 80u);

    Feed({12.546});
    // Feed alone refreshes the lines, with no second BuildCalcTable. The mean is 12.4455, and the
    // deviation is 0.201 / √2, about 0.1421.
    EXPECT_EQ(graph.CalcLines()[1], name + "  12.45  12.35  12.55      0.1421");

    settings.showCalculations = 0;
    graph.UpdateCalcTable();
    EXPECT_TRUE(graph.Chart()->Values().footerLines.empty());
}

TEST_F(TimeStatGraphTest, ResetAsksAndLeavesTheFirstPointOnShow)
{
    Feed({0.2, 0.4, 0.6});
    host.eraseAnswer = FALSE;
    graph.OnResetGraph();
    EXPECT_EQ(settings.count, 3);

    host.eraseAnswer = TRUE;
    graph.OnResetGraph();
    EXPECT_EQ(settings.count, 0);
    // After a confirmed reset the count and the points in use differ on purpose: nothing is
    // collected, yet one point stays on show.
    EXPECT_EQ(graph.Data()->PointsInUse(), 1);
    EXPECT_EQ(settings.xMin, 1.0f);
    EXPECT_EQ(settings.xMax, 10.0f);
    EXPECT_EQ(host.questions, 2);
}
