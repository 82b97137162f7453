/*
 * Draws an angular profile on a semicircle, with angle as direction from the centre and amplitude
 * as distance from it. LayoutHalves turns the scan mode and the label font's size into margins and
 * limits that both halves share, so it has to run before DrawHalf. DrawHalf computes the scale
 * afresh, places the titles, fits the semicircle into the room they leave and hands that Geometry
 * to the steps that draw spokes, rings, limit lines and curve. AnglePhi is the one mapping from
 * degrees to direction, which keeps spokes, limits and curve aligned. Those steps draw with
 * whatever pen and font DrawHalf has selected.
 */
#include "views/profile/PolarView.h"

#include "document/AngleConstants.h"
#include "document/FixedRecord.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "resources/CommandIds.h"
#include "text/SpacedText.h"
#include "views/common/ViewKind.h"
#include "views/profile/ProfileCaption.h"
#include "views/profile/ProfileScale.h"
#include "win32/CLocaleFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPerpendicularMode = 2;
constexpr int kTextPenWidthAtStart = 2;
// In radians: a spoke this close to upright counts as upright, so rounding in AnglePhi cannot push
// its label to one side.
constexpr double kCentredSpoke = 0.001;
constexpr int kCountsRings = 6;
constexpr int kCountsStep = 50;
constexpr double kCountsFullScale = 255.0;
constexpr int kLinearRings = 5;
// Far beyond any window: such a point cannot be drawn and must not be cut to an int.
constexpr double kFarAway = 1.0e6;

} // namespace

const MessageMap& CPolarView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CPolarView, CProfilePlotView>()
                                      .OnMessage(UM_NEW_SCAN, &CPolarView::OnNewScanMessage)
                                      .Build();
    return map;
}

// The base is constructed before m_polarSettings and can only be handed a reference to it; the
// settings are taken up in the body, once the record holds its defaults.
CPolarView::CPolarView() : CProfilePlotView(VIEW_POLAR, m_polarSettings, IDR_POLAR, "Polar View - Quorvane Inc.")
{
    TakeInitialSettings(kTextPenWidthAtStart);
}

std::uint16_t CPolarView::ReadSettings(CRecordArchive* ar)
{
    return ReadFixedRecord(ar, m_polarSettings);
}

std::uint16_t CPolarView::WriteSettings(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, m_polarSettings);
}

// Without a document or font metrics the former margins and limits stay as they are.
void CPolarView::LayoutHalves()
{
    TEXTMETRIC metrics{};
    CTavDoc* document = GetDocument();
    if (document == nullptr || !GetLabelMetrics(&metrics)) {
        return;
    }
    m_horizontalMargin = 2 * metrics.tmMaxCharWidth;
    // Two and a half text heights; multiplying before dividing keeps the half in integer
    // arithmetic, so a height of 16 gives 40.
    m_verticalMargin = metrics.tmHeight * 25 / 10;
    m_labelHeight = metrics.tmHeight;
    SplitPanels(document->GetScanMode() == kPerpendicularMode);
    // Both halves take their limits from panel 0, so SplitPanels must have set it first. These are
    // right and bottom coordinates, not spans: a panel 500 wide with a margin of 40 gives 460.
    m_plotWidth = Width(m_panels[0].rect) - m_horizontalMargin;
    m_plotHeight = Height(m_panels[0].rect) - m_verticalMargin;
}

CPolarView::Geometry CPolarView::HalfGeometry() const
{
    return GeometryBelow(m_verticalMargin);
}

// Takes the smaller of the free width and twice the free height, never below zero in a tiny
// window. With a right limit of 460, a margin of 40, a bottom limit of 300 and top 50, the width
// allows 420 and the height 500, so the radius is 210 and the centre (250, 260).
CPolarView::Geometry CPolarView::GeometryBelow(int top) const
{
    const int diameter = std::max(0, std::min(m_plotWidth - m_horizontalMargin, 2 * (m_plotHeight - top)));
    const int radius = diameter / 2;
    return {diameter, radius, m_horizontalMargin + radius, top + radius};
}

// Spreads the zoom window over the half circle, in radians from upright: with offset 10 and range
// 60, 10° points straight up and 40° gives π/2, the right end of the baseline.
double CPolarView::AnglePhi(double angle) const
{
    return (angle - m_settings.zoomOffset) * kPi / m_settings.zoomRange;
}

// Phi runs clockwise from straight up, so the sine gives x and the cosine y, subtracted because y
// grows downwards.
POINT CPolarView::PointAt(const Geometry& geometry, double radius, double phi) const
{
    return {static_cast<LONG>(std::trunc(geometry.cx + radius * std::sin(phi))),
            static_cast<LONG>(std::trunc(geometry.cy - radius * std::cos(phi)))};
}

void CPolarView::DrawHalf(CDC* dc, int half)
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    const ProfileScale scale = ComputeProfileScale(*document, half, m_settings);
    const RECT client{0, 0, Width(m_client), Height(m_client)};
    dc->FillRect(&client, &m_backgroundBrush);
    dc->SetBkColor(m_settings.backgroundColor);
    dc->SetTextColor(m_settings.textColor);
    dc->SetBkMode(OPAQUE);
    // Equal window and viewport extents keep one unit per pixel, and the zero origin makes
    // coordinates relative to the half's own context.
    const int oldMapMode = dc->SetMapMode(MM_ANISOTROPIC);
    const SIZE oldWindowExtent = dc->SetWindowExt(m_plotWidth, m_plotHeight);
    const SIZE oldViewportExtent = dc->SetViewportExt(m_plotWidth, m_plotHeight);
    const POINT oldViewportOrigin = dc->SetViewportOrg(0, 0);

    // Serves only to place the azimuth title; the semicircle that is drawn depends on how much
    // room the titles take, which is not known yet.
    const Geometry margins = HalfGeometry();
    const auto axis = static_cast<WORD>(half);
    const bool hasProfile = document->GetPlotPointCount(axis) != 0 && document->GetProfile(axis) != nullptr;
    const UINT oldAlign = dc->GetTextAlign();
    const CFont* oldFont = dc->SelectObject(&m_captionFont);
    // The titles come first, so that the scale's labels give way to them.
    SpacedText texts(*dc, RECT{0, 0, Width(m_panels[half].rect), Height(m_panels[half].rect)});
    if (hasProfile) {
        const std::string caption = ProfileCaption(scale, m_settings.normalize, ReferenceUnitText(*document));
        if (!caption.empty()) {
            texts.Title(0, 0, caption);
        }
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        texts.Title(margins.diameter + 2 * m_horizontalMargin, 0, AzimuthText(*document, half));
        dc->SetTextAlign(oldAlign);
    }
    // Titles that took a second line push the semicircle down, so the upright spokes' labels show.
    const Geometry geometry = GeometryBelow(std::max<int>(m_verticalMargin, texts.TitlesBottom() + m_labelHeight));
    dc->SelectObject(&m_labelFont);
    const CPen* oldPen = dc->SelectObject(&m_textPen);
    dc->MoveTo(geometry.cx, geometry.cy);
    dc->LineTo(m_horizontalMargin + geometry.diameter, geometry.cy);
    dc->SelectObject(&m_gridPen);
    DrawSpokes(texts, geometry);
    DrawRings(texts, geometry, scale);
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(&m_dataPen);
    dc->SelectObject(&m_captionFont);

    // Limit lines depend on angles alone, while the curve divides by scale.top and so also waits
    // for a calibrated scale. Both use the data pen selected above.
    if (hasProfile) {
        DrawLimitLines(dc, geometry);
        if (scale.calibrated && AngleWindowUsable()) {
            DrawCurve(dc, half, geometry, scale);
        }
    }
    // The extents go back before the mapping mode, because GDI ignores extent changes once a fixed
    // mode such as MM_TEXT is set.
    dc->SetViewportExt(oldViewportExtent.cx, oldViewportExtent.cy);
    dc->SetWindowExt(oldWindowExtent.cx, oldWindowExtent.cy);
    dc->SetViewportOrg(oldViewportOrigin.x, oldViewportOrigin.y);
    dc->SetMapMode(oldMapMode);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CPolarView::DrawSpokes(SpacedText& texts, const Geometry& geometry)
{
    CDC* dc = &texts.Dc();
    std::vector<SpacedText::ScaleLabel> labels;
    for (const long long angle : GridAngles()) {
        const double phi = AnglePhi(static_cast<double>(angle));
        const POINT end = PointAt(geometry, geometry.radius, phi);
        dc->MoveTo(geometry.cx, geometry.cy);
        dc->LineTo(end.x, end.y);
        // Labels grow away from the semicircle: on the left the text ends at the spoke's tip, on
        // the right it starts there.
        const UINT side = phi < -kCentredSpoke ? TA_RIGHT : phi > kCentredSpoke ? TA_LEFT : TA_CENTER;
        // Dividing by the grid step turns angles into consecutive places: with a step of 30, -30°,
        // 0° and 30° become -1, 0 and 1.
        labels.push_back({angle / m_settings.zoomGrid, end.x, end.y, TA_BOTTOM | side, FormatInCLocale("%lld°", angle)});
    }
    texts.Scale(labels);
}

void CPolarView::DrawRing(SpacedText& texts, const Geometry& geometry, int radius, const RingLabel& label,
                          std::vector<SpacedText::ScaleLabel>& labels)
{
    CDC* dc = &texts.Dc();
    const int cx = geometry.cx;
    const int cy = geometry.cy;
    // A ring without radius has no arc to draw, so it becomes the centre's label and its own text
    // is ignored.
    if (radius == 0) {
        labels.push_back(CentreLabel(geometry, label.position));
        return;
    }
    // Arc runs counterclockwise by default, so going from the right end to the left end draws the
    // upper half.
    dc->Arc(cx - radius, cy - radius, cx + radius, cy + radius, cx + radius, cy, cx - radius, cy);
    if (!label.text.empty()) {
        for (const int x : {cx + radius, cx - radius}) {
            labels.push_back({label.position, x, cy + 1, TA_CENTER | TA_TOP, label.text});
        }
    }
}

SpacedText::ScaleLabel CPolarView::CentreLabel(const Geometry& geometry, long long position)
{
    return {position, geometry.cx, geometry.cy + 1, TA_CENTER | TA_TOP, "0"};
}

// The centre is labelled 0 on every scale, once, as a label of the ring scale.
void CPolarView::DrawRings(SpacedText& texts, const Geometry& geometry, const ProfileScale& scale)
{
    const int rim = geometry.radius;
    const auto ringAt = [rim](double fraction) { return static_cast<int>(std::trunc(rim * fraction)); };
    std::vector<SpacedText::ScaleLabel> labels;
    if (!scale.calibrated) {
        labels.push_back(CentreLabel(geometry, 0));
    } else if (scale.units == kUnitsIntensity && scale.logarithmic) {
        // Ring i lies (i - low) / Span() of the way out; the one for low falls on the centre and
        // is labelled 0 instead of with its power.
        for (int i = scale.low; i <= scale.high; ++i) {
            DrawRing(texts, geometry, ringAt(static_cast<double>(i - scale.low) / scale.Span()),
                     {i - scale.low, FormatInCLocale("10^%1d", i)}, labels);
        }
    } else if (scale.logarithmic) {
        // Decades are evenly spaced: with four of them and a rim of 200, i = 1 has radius 50 and
        // reads 10 in decibels or 10^1 otherwise.
        for (int i = 0; i <= scale.decades; ++i) {
            const std::string label = scale.units == kUnitsDecibel ? FormatInCLocale("%d", 10 * i) : FormatInCLocale("10^%1d", i);
            DrawRing(texts, geometry, static_cast<int>(std::trunc(static_cast<double>(rim) * i / scale.decades)), {i, label},
                     labels);
        }
    } else if (scale.units == kUnitsCounts) {
        // Rings stand at multiples of 50 out of 255, so with a rim of 200 the ring for 50 has
        // radius 39 and that for 250 has 196. The last ring is the rim itself, unlabelled, since
        // 255 is no multiple of the step.
        for (int j = 0; j <= kCountsRings; ++j) {
            const int radius = j < kCountsRings ? static_cast<int>(std::trunc(kCountsStep * j * rim / kCountsFullScale)) : rim;
            const bool labelled = j > 0 && j < kCountsRings;
            DrawRing(texts, geometry, radius, {j, labelled ? FormatInCLocale("%3d", kCountsStep * j) : ""}, labels);
        }
    } else if (scale.units == kUnitsIntensity) {
        // Linear rings count from the rim, so that the full scale is always among the labels.
        for (int k = kLinearRings; k >= 0; --k) {
            DrawRing(texts, geometry, rim * k / kLinearRings,
                     {kLinearRings - k, k > 0 ? FormatInCLocale("%.1f", k * scale.step * 0.2) : ""}, labels);
        }
    } else {
        // Rings at 1.0, 0.8, 0.6, 0.4 and 0.2 take places 0 to 4 from the rim inwards, which
        // leaves place 5 for the centre.
        for (int k = 10; k >= 2; k -= 2) {
            DrawRing(texts, geometry, rim * k / 10, {(10 - k) / 2, FormatInCLocale("%.1f", k * 0.1)}, labels);
        }
        labels.push_back(CentreLabel(geometry, kLinearRings));
    }
    texts.WholeScale(labels);
}

void CPolarView::DrawLimitLines(CDC* dc, const Geometry& geometry)
{
    for (const double angle : LimitAngles()) {
        const POINT end = PointAt(geometry, geometry.radius, AnglePhi(angle));
        dc->MoveTo(geometry.cx, geometry.cy);
        dc->LineTo(end.x, end.y);
    }
}

// A value beyond the rim is drawn on the rim at its angle.
void CPolarView::DrawCurve(CDC* dc, int half, const Geometry& geometry, const ProfileScale& scale)
{
    const double radius = geometry.radius;
    const int right = m_horizontalMargin + 2 * geometry.radius;
    DrawProfile(dc, half, scale, [&](double angle, double rho) -> std::optional<POINT> {
        const double phi = AnglePhi(angle);
        double x = geometry.cx + rho * radius * std::sin(phi) / scale.top;
        double y = geometry.cy - rho * radius * std::cos(phi) / scale.top;
        // On the upper half this holds when rho exceeds scale.top; the point then moves along its
        // own spoke to the rim, so a peak of 1.5 times the top keeps its direction.
        if (y < geometry.cy - radius * std::cos(phi)) {
            x = geometry.cx + radius * std::sin(phi);
            y = geometry.cy - radius * std::cos(phi);
        }
        // Written as a negated "less than" so that NaN, which fails every comparison, is turned
        // away along with infinities before the casts to LONG.
        if (!(std::fabs(x) < kFarAway && std::fabs(y) < kFarAway)) {
            return std::nullopt;
        }
        const POINT point{static_cast<LONG>(std::trunc(x)), static_cast<LONG>(std::trunc(y))};
        // Points under the baseline or beyond its ends are left out, not moved to the edge.
        if (point.x < m_horizontalMargin || point.x > right || point.y < m_verticalMargin || point.y > geometry.cy) {
            return std::nullopt;
        }
        return point;
    });
}
