/*
 * Stores what callers set on a chart and tells the attached listener about it. Plain properties go
 * into one value block, while labels and line styles go into lists indexed by set that grow on
 * demand. A setter that accepts its input stores it first and then calls Changed, so a listener
 * reading the chart back already sees the new state. Refused input returns before that point and
 * causes no notification. Nothing compares old and new values, so setting the same value again
 * notifies too.
 */
#include "chart2d/XrtChart.h"

#include "chart2d/ChartFontText.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Labels and styles beyond this set index are refused.
constexpr int kMaxSets = 1024;

// The style of a set nobody styled: solid, width 1, a colour from a small palette.
XrtLineStyle DefaultDataStyle(int set)
{
    // The palette repeats after six sets: set 7 gives 7 % 6 = 1 and so 0xFF0000, like set 1. The
    // index must not be negative, as the cast would turn it into a huge number; GetNthDataStyle
    // passes 0 instead.
    constexpr std::array<COLORREF, 6> palette{0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x008080, 0x000080};
    return XrtLineStyle{kXrtLineSolid, palette[static_cast<std::size_t>(set) % palette.size()], 1, kXrtPointNone};
}

// Keeps EntryOfSet from growing a list without bound: 1023 is accepted, 1024 and -1 are not.
bool IsSetIndex(int set)
{
    return set >= 0 && set < kMaxSets;
}

// The entry of a set in a per-set list, made when the list is shorter.
template <typename Entry>
Entry& EntryOfSet(std::vector<Entry>& entries, int set)
{
    // Setting set 4 on an empty list makes five entries, the first four default-built: empty
    // labels, or optionals without a style. The returned reference holds only until the list grows
    // again.
    if (entries.size() <= static_cast<std::size_t>(set)) {
        entries.resize(static_cast<std::size_t>(set) + 1);
    }
    return entries[static_cast<std::size_t>(set)];
}

} // namespace

bool XrtChart::SetInt(XrtProperty id, int value)
{
    XrtChartValues& v = values_;
    switch (id) {
    // The flag is stored before Changed reads it, so switching repainting on notifies at once and
    // switching it off is silent.
    case XrtProperty::Repaint:
        v.repaint = value != 0;
        break;
    case XrtProperty::XGridDefault:
        v.xGridDefault = value != 0;
        break;
    case XrtProperty::YGridDefault:
        v.yGridDefault = value != 0;
        break;
    case XrtProperty::GraphWidth: v.graphWidth = value; break;
    case XrtProperty::GraphX: v.graphX = value; break;
    case XrtProperty::GraphY: v.graphY = value; break;
    case XrtProperty::Background: v.background = static_cast<COLORREF>(value); break;
    case XrtProperty::ChartType: v.chartType = value; break;
    case XrtProperty::GraphBorder: v.graphBorder = value; break;
    case XrtProperty::GraphBorderWidth: v.graphBorderWidth = value; break;
    case XrtProperty::GraphBackground: v.graphBackground = static_cast<COLORREF>(value); break;
    case XrtProperty::PlotBackground: v.plotBackground = static_cast<COLORREF>(value); break;
    case XrtProperty::AxisBoundingBox: v.axisBoundingBox = value != 0; break;
    case XrtProperty::LegendOrientation: v.legendOrientation = value; break;
    case XrtProperty::LegendAnchor: v.legendAnchor = value; break;
    case XrtProperty::LegendBorder: v.legendBorder = value; break;
    case XrtProperty::FooterBorder: v.footerBorder = value; break;
    case XrtProperty::FooterAdjust: v.footerAdjust = value; break;
    case XrtProperty::YOrigin: v.yOrigin = value; break;
    default:
        return false;
    }
    Changed();
    return true;
}

bool XrtChart::SetDouble(XrtProperty id, double value)
{
    // Infinity and NaN are refused before any property is looked at, so the stored ranges and
    // spacings stay finite.
    if (!std::isfinite(value)) {
        return false;
    }
    XrtChartValues& v = values_;
    switch (id) {
    case XrtProperty::XMin: v.xMin = value; break;
    case XrtProperty::XMax: v.xMax = value; break;
    case XrtProperty::YMin: v.yMin = value; break;
    case XrtProperty::YMax: v.yMax = value; break;
    // An explicit spacing replaces the default grid, so the flag goes off with it. The later call
    // wins: setting XGridDefault afterwards turns the flag on again but keeps the spacing.
    case XrtProperty::XGridSpacing:
        v.xGridSpacing = value;
        v.xGridDefault = false;
        break;
    case XrtProperty::YGridSpacing:
        v.yGridSpacing = value;
        v.yGridDefault = false;
        break;
    default:
        return false;
    }
    Changed();
    return true;
}

bool XrtChart::SetPropString(XrtProperty id, const std::string& text)
{
    if (id == XrtProperty::XTitle) {
        values_.xTitle = text;
        Changed();
        return true;
    }
    QFont* target = nullptr;
    switch (id) {
    case XrtProperty::HeaderFont: target = &values_.headerFont; break;
    case XrtProperty::FooterFont: target = &values_.footerFont; break;
    case XrtProperty::LegendFont: target = &values_.legendFont; break;
    case XrtProperty::AxisFont: target = &values_.axisFont; break;
    default:
        return false;
    }
    // The text is parsed before the target is touched, so one that gives no font leaves the
    // previous font in place.
    const std::optional<QFont> font = ParseChartFont(text);
    if (!font) {
        return false;
    }
    *target = *font;
    Changed();
    return true;
}

// Values later written into the same data object do not reach Changed, because the object knows
// nothing of the chart. Passing it here again triggers the notification.
void XrtChart::SetData(std::shared_ptr<const XrtData> data)
{
    data_ = std::move(data);
    Changed();
}

void XrtChart::SetFooterLines(std::vector<std::string> lines)
{
    values_.footerLines = std::move(lines);
    Changed();
}

// Hands out a copy, so edits to it take effect only through SetGridStyle.
std::optional<XrtLineStyle> XrtChart::GetGridStyle(XrtProperty id) const
{
    switch (id) {
    case XrtProperty::XGridStyle: return values_.xGridStyle;
    case XrtProperty::YGridStyle: return values_.yGridStyle;
    default: return std::nullopt;
    }
}

bool XrtChart::SetGridStyle(XrtProperty id, const XrtLineStyle& style)
{
    switch (id) {
    case XrtProperty::XGridStyle: values_.xGridStyle = style; break;
    case XrtProperty::YGridStyle: values_.yGridStyle = style; break;
    default: return false;
    }
    Changed();
    return true;
}

void XrtChart::SetNthSetLabel(int set, const std::string& label)
{
    if (!IsSetIndex(set)) {
        return;
    }
    EntryOfSet(labels_, set) = label;
    Changed();
}

std::string XrtChart::NthSetLabel(int set) const
{
    return set >= 0 && static_cast<std::size_t>(set) < labels_.size() ? labels_[static_cast<std::size_t>(set)] : "";
}

XrtLineStyle XrtChart::GetNthDataStyle(int set) const
{
    // An entry can exist without a style when a higher set was styled first, hence the check of
    // the optional after the bounds check. Such sets still get their palette colour.
    if (set >= 0 && static_cast<std::size_t>(set) < dataStyles_.size() && dataStyles_[static_cast<std::size_t>(set)]) {
        return *dataStyles_[static_cast<std::size_t>(set)];
    }
    return DefaultDataStyle(set < 0 ? 0 : set);
}

void XrtChart::SetNthDataStyle(int set, const XrtLineStyle& style)
{
    if (!IsSetIndex(set)) {
        return;
    }
    EntryOfSet(dataStyles_, set) = style;
    Changed();
}

void XrtChart::Changed() const
{
    // Calling an empty std::function throws, so a chart without a listener must be caught here.
    if (values_.repaint && changed_) {
        changed_();
    }
}

std::shared_ptr<XrtChart> XrtCreate()
{
    return std::make_shared<XrtChart>();
}
