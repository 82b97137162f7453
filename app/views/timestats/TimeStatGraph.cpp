/*
 * Adds one sample per parameter set on each OnNewData call to running sums and extremes, then
 * brings the axes, statistic lines and footer table up to date from those sums, without rereading
 * the stored points. settings_.count ties the parts together: it is the index the next sample is
 * written to, the divisor of the mean and the number of points shown, so OnNewData raises it only
 * after the last set is written. A pause or a minimised frame stops the drawing but not the
 * collecting. The data object has to be allocated before samples arrive and again when the sets,
 * statistic mask or capacity change, as its layout follows from them.
 */
#include "views/timestats/TimeStatGraph.h"

#include "mfc/StringTable.h"
#include "resources/StringIds.h"
#include "views/timestats/TimeStatParamTypes.h"
#include "views/timestats/TimeStatSamples.h"
#include "win32/CLocaleFormat.h"
#include "win32/FatalAppExit.h"
#include "win32/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The titles are spaced by hand against the name column and the number formats, so a change to
// kNameColumn or to a format moves the figures away from their titles.
constexpr const char* kCalcHeader = "    Variable                      Mean       Min         Max         StdDev     ";
constexpr std::size_t kNameColumn = 21;
// GrowX replaces an end above kGrowthCap by the lower kGrownMaximum: 22000 grows to 33000 and
// becomes 30000. From there 45000 is replaced again, so the axis stays at 30000.
constexpr double kGrowthCap = 32767.0;
constexpr double kGrownMaximum = 30000.0;
constexpr COLORREF kGridColor = 0xC0C0C0;

struct IntProperty {
    XrtProperty id;
    int value;
};

const IntProperty kCreationProperties[] = {
    {XrtProperty::Background, 0xCCBBAA},   {XrtProperty::ChartType, 1},
    {XrtProperty::GraphBorder, 5},         {XrtProperty::GraphBorderWidth, 6},
    {XrtProperty::GraphX, 4},              {XrtProperty::GraphY, 4},
    {XrtProperty::GraphBackground, 0xDDCCBB}, {XrtProperty::PlotBackground, 0xFFFFFF},
    {XrtProperty::AxisBoundingBox, 1},     {XrtProperty::LegendOrientation, 2},
    {XrtProperty::LegendAnchor, 0x20},     {XrtProperty::LegendBorder, 5},
    {XrtProperty::FooterBorder, 5},        {XrtProperty::FooterAdjust, 1},
    {XrtProperty::YOrigin, 2},
};

// A sample counts towards a rescale at 2, 4, 6, 8, then at every tenth.
bool IsRescaleCount(int count)
{
    return count > 1 && (count <= 9 ? count % 2 == 0 : count % 10 == 0);
}

// Does not return, which lets AllocChartData use the new object without a further null test.
[[noreturn]] void BuffersUnavailable()
{
    FatalAppExit(0, LoadString(IDS_COULD_NOT_ALLOCATE_BUFFERS).c_str());
}

} // namespace

// Only references are kept, so the settings and the host must outlive the graph.
TimeStatGraph::TimeStatGraph(CTimeStatSettings& settings, TimeStatGraphHost& host) : settings_(settings), host_(host) {}

// Two parameter sets with the mean and deviation bits give 2 * (1 + 1 + 4) = 12 sets, the
// deviation bit alone standing for four lines.
int TimeStatGraph::SetTotal() const
{
    const int n = settings_.setCount;
    const std::uint32_t mask = settings_.statLines;
    const int perSet = 1 + ((mask & kStatMean) != 0) + ((mask & kStatMinimum) != 0) + ((mask & kStatMaximum) != 0) +
                       4 * ((mask & kStatDeviation) != 0);
    return n * perSet;
}

// The size of one statistic block: for 12 sets in total and 2 parameter sets it is (12 - 2) / 2 =
// 5. No parameter sets give 0 instead of a division by zero.
int TimeStatGraph::StatSetsPerParameterSet() const
{
    const int n = settings_.setCount;
    return n > 0 ? (SetTotal() - n) / n : 0;
}

WORD TimeStatGraph::AxisOfSet(int set) const
{
    return settings_.axisChoice == kAxisBoth ? static_cast<WORD>(settings_.setCount == 2 ? set : 0)
                                             : settings_.axisChoice;
}

// A plain on/off switch without nesting: the first call with true ends the pause, however many
// calls with false came before it.
void TimeStatGraph::SetRepaint(bool on)
{
    if (chart_) {
        chart_->SetInt(XrtProperty::Repaint, on ? 1 : 0);
    }
}

// The first allocation returns early and leaves attaching the data to the caller. Later ones carry
// over the parameter sets only; the statistic sets are computed anew, because another mask or set
// count gives them other indices.
void TimeStatGraph::AllocChartData()
{
    std::shared_ptr<XrtData> fresh = XrtMakeData(SetTotal(), settings_.capacity);
    if (!fresh) {
        BuffersUnavailable();
    }
    if (!data_) {
        data_ = std::move(fresh);
        return;
    }
    fresh->CopyPointsFrom(*data_, settings_.setCount);
    data_ = std::move(fresh);
    if (settings_.statLines != 0) {
        UpdateStatLines();
    }
    if (chart_) {
        chart_->SetData(data_);
    }
}

// With data_ released first, AllocChartData takes its first-time branch, so no old points are
// copied and the chart has to be given the new object here.
void TimeStatGraph::ReplaceWithEmptyData()
{
    // The chart shares the object it shows, so replacing ours never leaves it a released one.
    data_.reset();
    AllocChartData();
    data_->SetPointsInUse(settings_.count);
    if (chart_) {
        chart_->SetData(data_);
    }
}

void TimeStatGraph::ResetChartData()
{
    ReplaceWithEmptyData();
    ClearStatistics();
}

void TimeStatGraph::FreeChartData()
{
    data_.reset();
    ClearStatistics();
}

void TimeStatGraph::ClearStatistics()
{
    sums_.fill(0.0);
    minima_.fill(0.0);
    maxima_.fill(0.0);
    sumsOfSquares_.fill(0.0);
}

// Writes at index settings_.count without raising it, so both sets of one sample land on the same
// point. The first sample seeds the extremes; starting from the cleared 0.0 would leave a false
// minimum of 0 for positive samples.
void TimeStatGraph::TakeValue(int set, double value)
{
    data_->SetY(set, settings_.count, value);
    if (settings_.count == 0) {
        sums_[set] = minima_[set] = maxima_[set] = value;
        sumsOfSquares_[set] = value * value;
        return;
    }
    minima_[set] = std::min(minima_[set], value);
    maxima_[set] = std::max(maxima_[set], value);
    sums_[set] += value;
    sumsOfSquares_[set] += value * value;
}

// Replays the stored points through TakeValue, using settings_.count as the cursor and restoring
// it at the end. Each Y value is written back to where it was read. With a count of 0 the loop
// does not run and the old figures stay.
void TimeStatGraph::RecomputeStatistics(int set)
{
    const int count = settings_.count;
    settings_.count = 0;
    for (int point = 0; point < count; ++point) {
        TakeValue(set, data_->Y(set, point));
        settings_.count = static_cast<std::uint16_t>(point + 1);
    }
    settings_.count = static_cast<std::uint16_t>(count);
}

double TimeStatGraph::Mean(int set) const
{
    return settings_.count > 0 ? sums_[set] / settings_.count : 0.0;
}

// Sample deviation with divisor c - 1, taken from the running sums. Samples 5 and 7 give sums 12
// and 74, so the variance is (74 - 144 / 2) / 1 = 2. Rounding can push the variance of
// near-constant samples slightly below zero, which counts as 0.
double TimeStatGraph::Deviation(int set) const
{
    const double c = settings_.count;
    if (c < 2) {
        return 0.0;
    }
    const double variance = (sumsOfSquares_[set] - sums_[set] * sums_[set] / c) / (c - 1);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// A pending reset comes first, so that this sample becomes the first of the new series and is not
// erased with the old one.
void TimeStatGraph::OnNewData()
{
    if (resetPending) {
        OnResetGraph();
    }
    // In manual mode collecting stops, but the sample at hand is still taken below: one call, one
    // sample.
    if (settings_.manual) {
        host_.StopCollecting();
    }
    if (!data_ || settings_.count >= settings_.capacity) {
        host_.StopCollecting();
        return;
    }
    bool took = false;
    for (int set = 0; set < settings_.setCount; ++set) {
        const std::optional<double> value = host_.SampleOf(AxisOfSet(set));
        if (!value) {
            continue;
        }
        // The chart shares data_, so repainting is held back before the first value is written
        // into it.
        if (!chartPaused) {
            SetRepaint(false);
        }
        TakeValue(set, *value);
        took = true;
    }
    // The count rises once per call, however many sets delivered a value, and not at all when none
    // did. The statistics below divide by it, so it must be raised before them.
    if (took) {
        ++settings_.count;
        data_->SetPointsInUse(settings_.count);
        if (settings_.statLines != 0) {
            UpdateStatLines();
        }
    }
    if (!chartPaused) {
        if (settings_.autoY && IsRescaleCount(settings_.count)) {
            AutoScaleY();
        }
        if (settings_.autoX) {
            GrowX();
        }
    }
    // A minimised frame skips the display work only; the axis ranges above have been adjusted
    // already.
    if (!host_.IsFrameMinimised()) {
        if (chartPaused) {
            return;
        }
        if (chart_) {
            chart_->SetData(data_);
        }
        host_.ApplySetLabels();
        UpdateXAxis();
        if (settings_.showCalculations) {
            calcLinesStale ? BuildCalcTable() : UpdateCalcTable();
        }
    }
    if (!chartPaused) {
        SetRepaint(true);
    }
}

// Widens or narrows the Y range to the samples and rounds it outward to multiples of the
// parameter's step. The extremes are those since the last reset, so one early outlier keeps the
// range wide.
void TimeStatGraph::AutoScaleY()
{
    const int n = settings_.setCount;
    double lo = *std::min_element(minima_.begin(), minima_.begin() + n);
    double hi = *std::max_element(maxima_.begin(), maxima_.begin() + n);
    if ((settings_.statLines & (kStatMean | kStatMinimum)) != 0) {
        for (int set = 0; set < n; ++set) {
            hi = std::max(hi, Mean(set) + 2.0 * Deviation(set));
            lo = std::min(lo, Mean(set) - 2.0 * Deviation(set));
        }
    }
    const double yMin = settings_.yMin;
    const double yMax = settings_.yMax;
    // The range is kept while it holds the data and the data fills at least half of it, which
    // avoids constant jumping. On an axis from 0 to 20, data from 4 to 15 changes nothing, while 6
    // to 14 spans only 8 and rescales.
    if (!(lo < yMin || hi > yMax || hi - lo < (yMax - yMin) * 0.5)) {
        return;
    }
    const double step = ParamTypeInfo(settings_.paramType).yStep;
    // A fifth of the span is added at either end: 10 to 20 with a step of 1 has a margin of 2 and
    // becomes 8 to 22.
    const double margin = (hi - lo) * 0.2;
    double newMin = std::floor((lo - margin) / step) * step;
    double newMax = std::ceil((hi + margin) / step) * step;
    // Constant samples on a multiple of the step would leave no height at all.
    if (newMax <= newMin) {
        newMin -= step;
        newMax += step;
    }
    settings_.yMin = static_cast<float>(newMin);
    settings_.yMax = static_cast<float>(newMax);
    if (chart_) {
        chart_->SetDouble(XrtProperty::YMin, settings_.yMin);
        chart_->SetDouble(XrtProperty::YMax, settings_.yMax);
    }
}

// Enlarges the X range at most once per call, when the count exceeds the samples that fit. The
// comparison is made in samples because xMax is held in the axis unit.
void TimeStatGraph::GrowX()
{
    const double fitting =
        std::ceil(ToSamples(settings_.xMax, settings_.xUnit, settings_.updateRate, settings_.rateUnit));
    if (settings_.count <= fitting) {
        return;
    }
    double xMax = settings_.xMax;
    // Growth is by half but by at least 1, so 10 becomes 15 and a range that starts at 0 still
    // grows.
    xMax += std::max(xMax * 0.5, 1.0);
    if (xMax > kGrowthCap) {
        xMax = kGrownMaximum;
    }
    settings_.xMax = static_cast<float>(xMax);
    if (chart_) {
        chart_->SetDouble(XrtProperty::XMin, settings_.xMin);
        chart_->SetDouble(XrtProperty::XMax, settings_.xMax);
    }
}

// Fills each statistic set with one value, which draws it as a horizontal line. The values are
// pushed in the order of the sets in a block, so the two must change together, and the data must
// have been allocated with the current mask.
void TimeStatGraph::UpdateStatLines()
{
    if (!data_ || settings_.count == 0) {
        return;
    }
    const int n = settings_.setCount;
    const int k = StatSetsPerParameterSet();
    for (int p = 0; p < n; ++p) {
        const double mean = Mean(p);
        const double sigma = Deviation(p);
        std::vector<double> values;
        if (settings_.statLines & kStatMean) {
            values.push_back(mean);
        }
        if (settings_.statLines & kStatMinimum) {
            values.push_back(minima_[p]);
        }
        if (settings_.statLines & kStatMaximum) {
            values.push_back(maxima_[p]);
        }
        if (settings_.statLines & kStatDeviation) {
            values.insert(values.end(), {mean + sigma, mean + 2.0 * sigma, mean - sigma, mean - 2.0 * sigma});
        }
        for (int i = 0; i < k && i < static_cast<int>(values.size()); ++i) {
            const double v = values[static_cast<std::size_t>(i)];
            // Only values strictly inside the Y range are written; for others the set is left as
            // it is. With n = 2 and k = 5, the first statistic of parameter set 1 goes to set 2 +
            // 5 + 0 = 7.
            if (settings_.yMin < v && v < settings_.yMax) {
                data_->FillSet(n + p * k + i, v);
            }
        }
    }
}

// Snaps both ends of the X range to whole samples, stores them back in the settings and rewrites
// the X values. It ends with repainting switched on, even if the caller had switched it off.
void TimeStatGraph::UpdateXAxis()
{
    const WORD unit = settings_.xUnit;
    const WORD rate = settings_.updateRate;
    const WORD rateUnit = settings_.rateUnit;
    if (unit == kTimeUnitPoints) {
        // Halves round inward: a minimum of 2.5 becomes 3 and a maximum of 10.5 becomes 10. Point
        // numbers start at 1, so the minimum never falls below that.
        settings_.xMin = std::max(1.0f, std::floor(settings_.xMin + 0.5f));
        settings_.xMax = std::ceil(settings_.xMax - 0.5f);
    } else {
        const double first = std::floor(ToSamples(settings_.xMin, unit, rate, rateUnit) + 0.5);
        const double last = std::ceil(ToSamples(settings_.xMax, unit, rate, rateUnit) - 0.5);
        settings_.xMin = static_cast<float>(FromSamples(static_cast<float>(first), unit, rate, rateUnit));
        settings_.xMax = static_cast<float>(FromSamples(static_cast<float>(last), unit, rate, rateUnit));
    }
    SetRepaint(false);
    if (data_) {
        // The whole capacity is filled, not just the points in use, so later samples find their X
        // value in place.
        for (int point = 0; point < data_->Capacity(); ++point) {
            // The time of a sample since the first one; in points its number from 1.
            data_->SetX(point, unit == kTimeUnitPoints ? point + 1.0
                                                       : FromSamples(static_cast<float>(point), unit, rate, rateUnit));
        }
    }
    if (chart_) {
        chart_->SetDouble(XrtProperty::XMin, settings_.xMin);
        chart_->SetDouble(XrtProperty::XMax, settings_.xMax);
        chart_->SetDouble(XrtProperty::YMin, settings_.yMin);
        chart_->SetDouble(XrtProperty::YMax, settings_.yMax);
        // The unit is added to the first string id, so the unit titles must have consecutive ids
        // in the order of the unit values.
        chart_->SetPropString(XrtProperty::XTitle, LoadString(IDS_TIME_UNIT_SECONDS + unit));
    }
    SetRepaint(true);
}

// The appended blanks let UpdateCalcTable cut a line to the name column even when the name is
// short. strnlen stops at the buffer size in case a name fills it without a terminator.
void TimeStatGraph::BuildCalcTable()
{
    calcLines_[0] = kCalcHeader;
    calcLines_[1].clear();
    calcLines_[2].clear();
    for (int p = 0; p < settings_.setCount && p < 2; ++p) {
        const char* name = settings_.names[p];
        calcLines_[static_cast<std::size_t>(p) + 1] =
            std::string(name, strnlen(name, CTimeStatSettings::kNameSize)) + std::string(20, ' ');
    }
    calcLinesStale = false;
    UpdateCalcTable();
}

void TimeStatGraph::UpdateCalcTable()
{
    if (!settings_.showCalculations) {
        if (chart_) {
            chart_->SetFooterLines({});
        }
        return;
    }
    const char* format = ParamTypeInfo(settings_.paramType).tableFormat;
    const int n = std::min<int>(settings_.setCount, 2);
    for (int p = 0; p < n; ++p) {
        std::string& line = calcLines_[static_cast<std::size_t>(p) + 1];
        // Cutting back to the name column removes the figures of the previous call before new ones
        // are appended. The lines are held in a single-byte code page, so the cut cannot split a
        // character.
        line.resize(std::min(line.size(), kNameColumn));
        // With one sample the sum is the mean, and with none it is the cleared 0, so no division
        // by zero arises.
        const double mean = settings_.count >= 2 ? sums_[p] / settings_.count : sums_[p];
        for (const double value : {mean, minima_[p], maxima_[p]}) {
            line += "  " + FormatInCLocale(format, value);
        }
        line += "  " + FormatInCLocale("%10.4f", Deviation(p));
    }
    for (std::size_t line = static_cast<std::size_t>(n) + 1; line < calcLines_.size(); ++line) {
        calcLines_[line].clear();
    }
    if (chart_) {
        std::vector<std::string> lines;
        for (const std::string& line : calcLines_) {
            lines.push_back(Utf8FromWindows1252(line));
        }
        chart_->SetFooterLines(std::move(lines));
    }
}

// The flag is cleared before the question, so a refusal keeps the data and the next sample does
// not ask again.
void TimeStatGraph::OnResetGraph()
{
    resetPending = false;
    if (!host_.ConfirmErase()) {
        return;
    }
    ResetWithoutQuestion();
}

void TimeStatGraph::ResetWithoutQuestion()
{
    resetPending = false;
    settings_.count = 0;
    ClearStatistics();
    // An automatic X axis returns to the time of ten samples, undoing what GrowX added.
    if (settings_.autoX) {
        settings_.xMin = 0.0f;
        settings_.xMax = static_cast<float>(FromSamples(10.0f, settings_.xUnit, settings_.updateRate, settings_.rateUnit));
    }
    // The count and statistics are reset even when nothing is drawn; the next sample then sets the
    // points in use to 1.
    if (host_.IsFrameMinimised() || chartPaused) {
        return;
    }
    SetRepaint(false);
    // The first old point stays on show until the next sample takes its place.
    if (data_ && data_->PointsInUse() > 1) {
        data_->SetPointsInUse(1);
    }
    host_.ApplySetLabels();
    UpdateXAxis();
    if (settings_.showCalculations) {
        BuildCalcTable();
    }
    SetRepaint(true);
    host_.RefreshView();
}

// Each statistic line takes the colour of its parameter set. The current style is read first, so
// that fields not set here keep their values.
void TimeStatGraph::ApplyLineColors()
{
    if (!chart_ || !data_) {
        return;
    }
    const int n = settings_.setCount;
    const int k = StatSetsPerParameterSet();
    SetRepaint(false);
    for (int p = 0; p < n; ++p) {
        const auto colour = [&](int set) {
            XrtLineStyle style = chart_->GetNthDataStyle(set);
            style.color = settings_.colors[p];
            style.width = 1;
            style.pointStyle = kXrtPointNone;
            chart_->SetNthDataStyle(set, style);
        };
        colour(p);
        for (int i = 0; i < k; ++i) {
            colour(n + p * k + i);
        }
    }
    SetRepaint(true);
}

void TimeStatGraph::ApplySetLabelsToChart()
{
    if (!chart_) {
        return;
    }
    // With a single axis the curve is always set 0, whichever axis it comes from, so its name is
    // looked up by axis and not by set.
    if (settings_.axisChoice == kAxisBoth) {
        for (int set = 0; set < settings_.setCount; ++set) {
            chart_->SetNthSetLabel(set, settings_.Name(set));
        }
    } else {
        chart_->SetNthSetLabel(0, settings_.Name(settings_.axisChoice));
    }
    // With one parameter set, set 1 is a statistic line and must not keep an old curve's label.
    if (settings_.setCount < 2) {
        chart_->SetNthSetLabel(1, "");
    }
}

void TimeStatGraph::ApplyFonts()
{
    if (!chart_) {
        return;
    }
    const std::string font = FormatInCLocale("%s,%d,%s", settings_.FontFace().c_str(), static_cast<int>(settings_.fontSize),
                                             settings_.bold ? "bold" : "normal");
    for (const XrtProperty id :
         {XrtProperty::AxisFont, XrtProperty::FooterFont, XrtProperty::LegendFont, XrtProperty::HeaderFont}) {
        chart_->SetPropString(id, font);
    }
}

// Switching the grid off sets the spacing to 0; switching it on returns the spacing to its default
// and sets the line style.
void TimeStatGraph::ApplyGrid()
{
    if (!chart_) {
        return;
    }
    SetRepaint(false);
    if (settings_.gridOn) {
        chart_->SetInt(XrtProperty::XGridDefault, 1);
        chart_->SetInt(XrtProperty::YGridDefault, 1);
        for (const XrtProperty id : {XrtProperty::XGridStyle, XrtProperty::YGridStyle}) {
            XrtLineStyle style = chart_->GetGridStyle(id).value_or(XrtLineStyle{});
            style.pattern = kXrtLineSolid;
            style.color = kGridColor;
            style.width = 1;
            chart_->SetGridStyle(id, style);
        }
    } else {
        chart_->SetDouble(XrtProperty::XGridSpacing, 0.0);
        chart_->SetDouble(XrtProperty::YGridSpacing, 0.0);
    }
    SetRepaint(true);
}

void TimeStatGraph::ApplyCreationProperties()
{
    if (!chart_) {
        return;
    }
    SetRepaint(false);
    for (const IntProperty& property : kCreationProperties) {
        chart_->SetInt(property.id, property.value);
    }
    ApplyFonts();
    SetRepaint(true);
    // Called after repainting is back on, since ApplyGrid runs its own off/on pair and would end
    // an outer pause early.
    ApplyGrid();
}
