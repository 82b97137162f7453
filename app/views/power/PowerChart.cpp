/*
 * Plots the power inside a cone against the cone's half-angle, with a table of results beside the
 * plot. DrawChart runs a painter for one call: it copies the document's values into the settings,
 * picks the curve about the optical axis or the centroid, interpolates in it, then draws title,
 * table, grid and curve. Angles within a curve are radians, while settings and results hold
 * degrees. Curve values keep the document's units until they are multiplied by reference power
 * over total power. The caller supplies the layout, which LayoutPowerChart makes, and can read the
 * results afterwards.
 */
#include "views/power/PowerChart.h"

#include "document/TavDoc.h"
#include "mfc/CDC.h"
#include "text/SpacedText.h"
#include "views/power/PowerSettings.h"
#include "win32/CLocaleFormat.h"
#include "win32/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29578;
// The curve about the optical axis: 1621 samples on the upper half of the theta table.
constexpr int kAxisSamples = 1621;
// Table entry 1620 belongs to both halves: ConeSampleIndex scans entries 0 to 1620, and the curve
// takes 1620 to 3240.
constexpr int kAxisFirstTheta = 1620;
constexpr double kAxisMaxAngle = 90.0;
// Degrees between the chart's vertical grid lines.
constexpr int kAngleGrid = 10;
// The curve about the centroid: one sample every tenth of a degree.
constexpr double kCentroidStep = 0.1;
constexpr double kAxisHeadroom = 1.15;
constexpr int kMaxDecade = 40;
// Pixels by which the client rectangle exceeds the chart on the right and below; LayoutPowerChart
// adds them and Draw takes them off for the text bounds.
constexpr int kChartMargin = 10;
constexpr double kSectionGap = 1.25;
// Far enough outside any bitmap to stay off it, near enough to stay an int.
constexpr double kPixelLimit = 1.0e6;

// A coordinate truncated toward zero as drawing wants it; a value beyond reach stays at a
// far edge instead of overflowing.
int ToPixel(double value)
{
    // Converting NaN, or a double outside int's range, to int is undefined behaviour, so both are
    // dealt with before the cast.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// The curve the chart plots and the angle of each of its samples.
struct PowerCurve {
    const float* values = nullptr;
    // Stays 0 unless each array the curve needs is there, so this, not the pointer, tells whether
    // samples may be read.
    int count = 0;
    const float* theta = nullptr; // about the optical axis: the angle of sample i is theta[i]
    bool opticalAxis = true;
    double maxAngle = 0.0;        // degrees

    // Radians in both cases: about the centroid, sample 900 lies at 900 * 0.1 = 90 degrees, which
    // is pi / 2.
    double Angle(int i) const
    {
        return opticalAxis ? static_cast<double>(theta[i]) : i * kCentroidStep * kPi / 180.0;
    }
    // The end value stands for the whole curve's power; count must be above 0.
    double Last() const { return values[count - 1]; }
};

// The arrays remain the document's and are only pointed at, so a curve is chosen anew for each
// drawing.
PowerCurve ChooseCurve(CTavDoc& document, bool opticalAxis)
{
    PowerCurve curve;
    curve.opticalAxis = opticalAxis;
    if (opticalAxis) {
        const float* theta = document.GetThetaTable();
        curve.values = document.GetPowerInCone();
        if (theta != nullptr && curve.values != nullptr) {
            curve.theta = theta + kAxisFirstTheta;
            curve.count = kAxisSamples;
        }
        // Set even without samples, so that the angle grid still spans 0 to 90 degrees.
        curve.maxAngle = kAxisMaxAngle;
        return curve;
    }
    curve.values = document.GetPowerVsAngle();
    curve.count = curve.values != nullptr ? document.GetPowerVsAngleCount() : 0;
    // 901 samples make 900 steps and so 90 degrees. Without samples the range is 0, and the grid
    // loop, which divides by it, does not run.
    curve.maxAngle = std::max(0, curve.count - 1) * kCentroidStep;
    return curve;
}

// The first sample of the cone whose half-angle is `degrees`: the angle lies between the
// sample before it and this one. 0 when no sample lies beyond the angle's start.
int ConeSampleIndex(const PowerCurve& curve, const float* thetaTable, double degrees)
{
    if (!curve.opticalAxis) {
        // Sample k lies at k tenths of a degree: 5.05 degrees gives 1 + 50 = 51, between samples
        // 50 and 51. The min keeps a huge angle within int.
        return 1 + static_cast<int>(std::min(10.0 * degrees, kPixelLimit));
    }
    const double radians = degrees * kPi / 180.0;
    // Walks the first half of the table from its far end towards the axis, relying on entry i
    // mirroring curve sample 1620 - i. The first entry inside the cone thus names the last sample
    // inside it, and the next one is returned: i = 1600 gives 21. The comparison is strict, so 0
    // degrees finds no entry.
    for (int i = 0; i < kAxisSamples; ++i) {
        if (std::fabs(thetaTable[i]) < radians) {
            return kAxisSamples - i;
        }
    }
    return 0;
}

// The curve's value at a cone half-angle, in the curve's own units.
double CurveInCone(const PowerCurve& curve, const float* thetaTable, double degrees)
{
    // Needs at least one sample. A cone at least as wide as the curve holds all of it; this also
    // takes care of a one-sample centroid curve, whose range is 0.
    if (degrees >= curve.maxAngle) {
        return curve.Last();
    }
    const int index = ConeSampleIndex(curve, thetaTable, degrees);
    if (index <= 0 || index >= curve.count) {
        return 0.0;
    }
    const double from = curve.Angle(index - 1);
    const double span = curve.Angle(index) - from;
    const double below = curve.values[index - 1];
    const double rise = curve.values[index] - below;
    // Two samples at the same angle would mean dividing by zero, so the nearer one's value stands.
    return span != 0.0 ? below + rise * (degrees * kPi / 180.0 - from) / span : below;
}

// The half-angle in degrees that holds `percent` of the curve's end value, placed linearly
// between the samples around it; the first sample's angle when that one already holds it.
double FractionAngle(const PowerCurve& curve, double percent)
{
    if (curve.count == 0) {
        return 0.0;
    }
    // With values 0, 2, 6, 8 at steps of 0.1 degrees, 50 percent makes the target 4: the walk
    // stops at sample 2, and the result is 0.1 + 0.1 * (4 - 2) / 4 = 0.15 degrees.
    const double target = curve.Last() * std::clamp(percent, 0.0, 100.0) * 0.01;
    int i = 0;
    // The negated >= steps over a NaN sample as it does over one that is too low; the walk ends at
    // the last sample at the latest.
    while (i < curve.count - 1 && !(curve.values[i] >= target)) {
        ++i;
    }
    if (i == 0) {
        return curve.Angle(0) * kDegreesPerRadian;
    }
    const double from = curve.Angle(i - 1);
    const double below = curve.values[i - 1];
    const double rise = curve.values[i] - below;
    const double angle = rise != 0.0 ? from + (curve.Angle(i) - from) * (target - below) / rise : curve.Angle(i);
    return angle * kDegreesPerRadian;
}

// NaN and negative angles become 0, so that CurveInCone gets a number it can compare and turn into
// an index.
double SafeAngle(float degrees)
{
    return std::isnan(degrees) ? 0.0 : std::max(0.0, static_cast<double>(degrees));
}

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

std::string AsNa(double degrees)
{
    return FormatInCLocale("%.3fNA", std::sin(degrees * kPi / 180.0));
}

// The state of one drawing. It keeps references to what it is given, so it must not outlive the
// call that made it. Later steps read members that earlier ones set: unit_ and curve_ first, then
// the table's columns from DrawTitle, then curveScale_ from DrawValueAxis.
class PowerChartPainter {
public:
    PowerChartPainter(CDC& dc, CTavDoc& document, CPowerSettings& settings, const PowerChartLayout& layout,
                      const PowerChartTools& tools, PowerResults& results)
        : dc_(dc), document_(document), settings_(settings), layout_(layout), tools_(tools), results_(results),
          width_(layout.right - layout.left), height_(layout.bottom - layout.top)
    {
    }

    void Draw()
    {
        // Comes first: the total power copied here decides below whether there is anything to
        // plot, and the title needs the unit.
        TakeDocumentValues();
        dc_.FillRect(&layout_.client, tools_.backgroundBrush);
        dc_.SetTextColor(settings_.textColor);
        dc_.SetBkColor(settings_.backgroundColor);
        // Window and viewport get the same extents, so one logical unit is one pixel and the
        // layout's numbers serve as coordinates unchanged.
        const int oldMapMode = dc_.SetMapMode(MM_ANISOTROPIC);
        const SIZE oldWindowExt = dc_.SetWindowExt(layout_.right, layout_.bottom);
        const SIZE oldViewportExt = dc_.SetViewportExt(layout_.right, layout_.bottom);
        const POINT oldViewportOrg = dc_.SetViewportOrg(0, 0);
        const UINT oldAlign = dc_.GetTextAlign();
        curve_ = ChooseCurve(document_, settings_.opticalAxis != 0);
        thetaTable_ = document_.GetThetaTable();
        document_.GetCentroidAngles(&centroidTheta_, &centroidPhi_);
        // Runs even when the total power is 0, so these angles are renewed, or become 0 for an
        // empty curve, while the powers keep their last values.
        FindFractionAngles();
        const bool hasPower = settings_.totalPower != 0.0F && curve_.count > 0;

        // The titles and the table come first, so that the scales' labels give way to them.
        const CFont* oldFont = dc_.SelectObject(tools_.captionFont);
        const RECT& client = layout_.client;
        SpacedText texts(dc_, RECT{0, 0, client.right - kChartMargin, client.bottom - kChartMargin});
        const int tableTop = DrawTitle(texts, hasPower);
        if (hasPower) {
            FindPowers();
            DrawTable(texts, tableTop);
        }
        DrawAxisName(texts);
        dc_.SelectObject(tools_.labelFont);
        const CPen* oldPen = dc_.SelectObject(tools_.gridPen);
        DrawFrameAndGrid(texts);
        if (hasPower) {
            DrawValueAxis(texts);
            dc_.SelectObject(tools_.dataPen);
            DrawCurve();
        }

        dc_.SetTextAlign(oldAlign);
        dc_.SetMapMode(oldMapMode);
        dc_.SetWindowExt(oldWindowExt.cx, oldWindowExt.cy);
        dc_.SetViewportExt(oldViewportExt.cx, oldViewportExt.cy);
        dc_.SetViewportOrg(oldViewportOrg.x, oldViewportOrg.y);
        // The fonts and pens belong to the caller, so they must not stay selected once the drawing
        // is done.
        dc_.SelectObject(oldFont);
        dc_.SelectObject(oldPen);
    }

private:
    // The unit is read back from the settings after SetReferenceUnit has cut it to the field, so
    // the chart shows the same text that the settings record stores.
    void TakeDocumentValues()
    {
        settings_.referencePower = document_.GetReferencePower();
        settings_.totalPower = document_.GetTotalPower();
        settings_.SetReferenceUnit(document_.GetReferenceUnitText());
        unit_ = Utf8FromWindows1252(settings_.referenceUnit);
    }

    void DrawFrameAndGrid(SpacedText& texts)
    {
        const int l = layout_.left;
        const int t = layout_.top;
        const int r = layout_.right;
        const int b = layout_.bottom;
        DrawLine(dc_, l, b, r, b);
        DrawLine(dc_, l, b, l, t);
        DrawLine(dc_, l, t, r, t);
        DrawLine(dc_, r, b, r, t);
        // The loop stops short of the last angle: for 90 degrees it marks 0 to 80, and the frame's
        // right side closes the plot without a label.
        const int lastAngle = static_cast<int>(curve_.maxAngle);
        std::vector<SpacedText::ScaleLabel> labels;
        for (int angle = 0; angle < lastAngle; angle += kAngleGrid) {
            const int x = ToPixel(l + angle * static_cast<double>(width_) / curve_.maxAngle);
            DrawLine(dc_, x, t, x, b);
            labels.push_back({angle / kAngleGrid, x, b + 1, TA_CENTER | TA_TOP, FormatInCLocale("%d°", angle)});
        }
        texts.Scale(labels);
        for (int j = 1; j <= 3; ++j) {
            const int y = QuarterY(j);
            DrawLine(dc_, l, y, r, y);
        }
    }

    // Counted from the bottom: with bottom 450 and height 400, j = 1 gives 350 and j = 4 the
    // plot's top, 50. Grid lines and value labels both use it, so they line up.
    int QuarterY(int j) const { return ToPixel(layout_.bottom - j * static_cast<double>(height_) / 4.0); }

    void DrawValueAxis(SpacedText& texts)
    {
        const double reference = settings_.referencePower;
        const double total = settings_.totalPower;
        const double highest = std::max(curve_.Last(), total);
        // The axis is in reference units. With an end value of 80, a total of 100 and a reference
        // of 2, the highest value is 100, which becomes 100 * 1.15 / 100 * 2 = 2.3 and is rounded
        // up to a top of 2.5.
        const double top = PowerAxisTop(highest * kAxisHeadroom / total * reference);
        // No usable scale, as with a reference power of 0. curveScale_ then stays 0 and DrawCurve
        // draws nothing.
        if (top == 0.0) {
            return;
        }
        const int l = layout_.left;
        const int yReference = ToPixel(layout_.bottom - height_ * reference / top);
        dc_.SetTextAlign(TA_RIGHT | TA_TOP);
        texts.Label(l, yReference, FormatInCLocale("%.3f", reference));
        CPen dotted;
        dotted.CreatePen(PS_DOT, 1, settings_.gridColor);
        const CPen* gridPen = dc_.SelectObject(&dotted);
        DrawLine(dc_, l, yReference, layout_.right, yReference);
        // The dotted pen is a local object, so it has to leave the device context before the
        // method ends.
        dc_.SelectObject(gridPen);
        // The same top in the curve's own units: 2.5 * 100 / 2 = 125. A curve value of 100 then
        // reaches 0.8 of the height, just where the reference line at 2 lies.
        curveScale_ = top * total / reference;
        std::vector<SpacedText::ScaleLabel> labels;
        for (int j = 1; j <= 4; ++j) {
            labels.push_back({j, l, QuarterY(j), TA_RIGHT | TA_TOP, FormatInCLocale("%.3f", j * top / 4.0)});
        }
        texts.Scale(labels);
    }

    void FindFractionAngles()
    {
        for (int k = 0; k < CPowerSettings::kFractions; ++k) {
            results_.fractionAngle[k] = static_cast<float>(FractionAngle(curve_, settings_.powerFraction[k]));
        }
    }

    // Called only with a total power other than 0 and at least one sample. With reference 2 and
    // total 100, a curve value of 80 is shown as 1.6. Cones are worked out whether or not their
    // mask bit is set.
    void FindPowers()
    {
        const double toReference = settings_.referencePower / static_cast<double>(settings_.totalPower);
        results_.totalPowerShown = static_cast<float>(curve_.Last() * toReference);
        for (int k = 0; k < CPowerSettings::kCones; ++k) {
            const double inCone = CurveInCone(curve_, thetaTable_, SafeAngle(settings_.coneAngle[k]));
            results_.conePower[k] = static_cast<float>(inCone * toReference);
        }
    }

    void DrawRow(SpacedText& texts, int y, const std::string& left, const std::string& right)
    {
        dc_.SetTextAlign(TA_LEFT | TA_TOP);
        texts.Title(tableLeft_, y, left);
        dc_.SetTextAlign(TA_RIGHT | TA_TOP);
        texts.Title(tableRight_, y, right);
    }

    void DrawHeading(SpacedText& texts, int y, const char* text)
    {
        dc_.SetTextAlign(TA_CENTER | TA_TOP);
        texts.Title(tableCentre_, y, text);
    }

    int NextSection(int y) const { return static_cast<int>(kSectionGap * layout_.rowHeight + y); }

    // The table starts at `top`: 0, or below a title that reaches over it.
    void DrawTable(SpacedText& texts, int top)
    {
        const int r = layout_.rowHeight;
        const bool asNa = settings_.angleAsNa != 0;
        DrawRow(texts, top, FormatInCLocale("Total Power (%s)", unit_.c_str()),
                FormatInCLocale("%.3f ", results_.totalPowerShown));
        int y = NextSection(top);
        DrawHeading(texts, y, "POWER WITHIN CONE");
        for (int k = 0; k < CPowerSettings::kCones; ++k) {
            if ((settings_.coneMask & (1U << k)) != 0) {
                y += r;
                const double angle = settings_.coneAngle[k];
                DrawRow(texts, y, asNa ? AsNa(angle) : FormatInCLocale("%.1f°", angle),
                        FormatInCLocale("%.3f ", results_.conePower[k]));
            }
        }
        if (settings_.fractionMask != 0) {
            y = NextSection(y);
            // Passes through the formatter to turn %% into a single percent sign; the other
            // headings are plain text.
            DrawHeading(texts, y, FormatInCLocale("CONE WITH %% POWER").c_str());
            for (int k = 0; k < CPowerSettings::kFractions; ++k) {
                if ((settings_.fractionMask & (1U << k)) != 0) {
                    y += r;
                    const double angle = results_.fractionAngle[k];
                    DrawRow(texts, y, FormatInCLocale("%.2f %%", settings_.powerFraction[k]),
                            asNa ? AsNa(angle) : FormatInCLocale("%.3f° ", angle));
                }
            }
        }
        y = NextSection(y);
        DrawHeading(texts, y, "3D CENTROID");
        y += r;
        DrawRow(texts, y, "Theta", FormatInCLocale("%.2f °", centroidTheta_));
        y += r;
        DrawRow(texts, y, "Phi", FormatInCLocale("%.2f °", centroidPhi_));
    }

    // The axis name just past the plot's lower right corner; where the table's last rows reach
    // down there (short windows), it ends at the corner instead.
    void DrawAxisName(SpacedText& texts)
    {
        const std::string name = curve_.opticalAxis ? "Theta" : "Theta '";
        dc_.SetTextAlign(TA_LEFT | TA_TOP);
        if (!texts.TitleWhereFree(layout_.right - 1, layout_.bottom + 1, name)) {
            dc_.SetTextAlign(TA_RIGHT | TA_TOP);
            texts.Title(layout_.right, layout_.bottom + 1, name);
        }
    }

    void DrawCurve()
    {
        // One sample has no width to draw over; a scale that is not positive has no height.
        if (curve_.count < 2 || !(curveScale_ > 0.0) || !std::isfinite(curveScale_)) {
            return;
        }
        // Starting in the lower left corner joins the first sample to the origin, even when its
        // value is above 0.
        dc_.MoveTo(layout_.left, layout_.bottom);
        for (int i = 0; i < curve_.count; ++i) {
            // About the axis, the table's angles place the samples. About the centroid they are
            // evenly spaced, so the index is enough: sample 450 of 901 lands in the middle, where
            // the grid has 45 degrees.
            const int x = curve_.opticalAxis ? ToPixel(layout_.left + width_ * curve_.Angle(i) / (kPi / 2.0))
                                             : layout_.left + width_ * i / (curve_.count - 1);
            dc_.LineTo(x, ToPixel(layout_.bottom - height_ * curve_.values[i] / curveScale_));
        }
    }

    // The chart's title; returns where the table starts: at the top, or one line lower when the
    // title reaches over the table.
    int DrawTitle(SpacedText& texts, bool withTable)
    {
        const int l = layout_.left;
        // The columns follow from the left margin. With a margin of 60 and the plot's right edge
        // at 560, the table runs from 590 to 797, centred on 680; in a chart 800 wide that ends 3
        // pixels inside.
        tableLeft_ = layout_.right + l / 2;
        tableRight_ = layout_.right + 4 * l - 3;
        tableCentre_ = layout_.right + l / 2 + 3 * l / 2;
        const char* format = curve_.opticalAxis ? "Power in cones around optical axis (%s)"
                                                : "Power in cones around centroid (%s)";
        const std::string title = FormatInCLocale(format, unit_.c_str());
        dc_.SetTextAlign(TA_LEFT | TA_TOP);
        texts.Title(0, 0, title);
        const RECT cell = dc_.TextBox(0, 0, title);
        return withTable && cell.right + SpacedText::kGap > tableLeft_ ? cell.bottom : 0;
    }

    CDC& dc_;
    CTavDoc& document_;
    CPowerSettings& settings_;
    const PowerChartLayout& layout_;
    const PowerChartTools& tools_;
    PowerResults& results_;
    const int width_;
    const int height_;
    std::string unit_;
    PowerCurve curve_;
    const float* thetaTable_ = nullptr;
    float centroidTheta_ = 0.0F;
    float centroidPhi_ = 0.0F;
    double curveScale_ = 0.0;
    int tableLeft_ = 0;
    int tableRight_ = 0;
    int tableCentre_ = 0;
};

int HorizontalMargin(const TEXTMETRIC& labelFont)
{
    return 5 * labelFont.tmMaxCharWidth;
}

} // namespace

// For a label font 12 wide and 16 high, an 800 by 600 chart gets left 60, top 24, right 800 - 180
// - 60 = 560, bottom 576 and rows of 48. The width must exceed five margins for the plot to have
// any width.
PowerChartLayout LayoutPowerChart(int width, int height, const TEXTMETRIC& labelFont)
{
    PowerChartLayout layout;
    layout.left = HorizontalMargin(labelFont);
    layout.top = labelFont.tmHeight * 15 / 10;
    const int tableWidth = 3 * layout.left;
    layout.right = width - tableWidth - layout.left;
    layout.bottom = height - layout.top;
    // A full table's last row starts 3 * 1.25 + 8 = 11.75 rows down, so rows of a twelfth keep
    // that start above the plot's bottom edge when the table begins at 0.
    layout.rowHeight = layout.bottom / 12;
    layout.client = RECT{0, 0, width + kChartMargin, height + kChartMargin};
    return layout;
}

// With a margin of 60 this is 480: LayoutPowerChart then puts the right edge at 240, and the plot
// is 180 wide, like the table.
int PowerChartMinimumWidth(const TEXTMETRIC& labelFont)
{
    // The value labels' margin, the plot and the table (three margins), and a margin past it.
    return 8 * HorizontalMargin(labelFont);
}

double PowerAxisTop(double y)
{
    static constexpr double kSteps[] = {0.1, 0.12, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0};
    if (!(y > 0.0) || !std::isfinite(y)) {
        return 0.0;
    }
    int decade = 0;
    // Finds the first power of ten, from 1 upwards, that y stays below: 2.3 gives 10 and the
    // mantissa 0.23, so the step 0.25 makes the top 2.5. Values under 1 keep the scale 1, so the
    // smallest top is 0.1.
    while (decade < kMaxDecade && std::trunc(y / std::pow(10.0, decade)) != 0.0) {
        ++decade;
    }
    const double scale = std::pow(10.0, decade);
    const double mantissa = y / scale;
    for (const double step : kSteps) {
        if (step >= mantissa) {
            return step * scale;
        }
    }
    // Reached only when the decade limit stopped the search and the mantissa is still above 1.
    return scale;
}

void DrawChart(CDC& dc, CTavDoc& document, CPowerSettings& settings, const PowerChartLayout& layout,
               const PowerChartTools& tools, PowerResults& results)
{
    PowerChartPainter(dc, document, settings, layout, tools, results).Draw();
}
