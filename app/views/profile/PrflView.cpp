/*
 * Draws an angular profile as amplitude against angle in one panel or two stacked ones.
 * LayoutPanels sets margins and limits from the scan mode and the label font, and DrawPanel relies
 * on them, so layout comes first. AngleX and FractionY turn angles and height fractions into
 * pixels for the grids, and AngleX also places the limit lines and the curve, which keeps them
 * aligned. DrawPanel computes the scale for its own axis at each drawing, selects pens and fonts
 * for the steps it calls, and restores font, pen and alignment at the end.
 */
#include "views/profile/PrflView.h"

#include "document/FixedRecord.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "resources/CommandIds.h"
#include "text/SpacedText.h"
#include "views/common/ViewKind.h"
#include "views/profile/ProfileCaption.h"
#include "views/profile/ProfileScale.h"
#include "win32/CLocaleFormat.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kPerpendicularMode = 2;
constexpr int kLinearLines = 5;
constexpr int kCountsStep = 50;
constexpr double kCountsFullScale = 255.0;

} // namespace

const MessageMap& CPrflView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CPrflView, CProfilePlotView>()
                                      .OnMessage(UM_NEW_SCAN, &CPrflView::OnNewScanWhileCollectingMessage)
                                      .OnMessage(UM_DATA_REPLACED, &CPrflView::OnDataUpdatedMessage)
                                      .Build();
    return map;
}

// The base receives a reference to m_profileSettings before that member is constructed, so the
// settings are taken up only in the body.
CPrflView::CPrflView()
    : CProfilePlotView(VIEW_RECTANGULAR, m_profileSettings, IDR_RECTANGULAR, "Rectangular View - Quorvane inc.")
{
    TakeInitialSettings(0);
}

std::uint16_t CPrflView::ReadSettings(CRecordArchive* ar)
{
    return ReadFixedRecord(ar, m_profileSettings);
}

std::uint16_t CPrflView::WriteSettings(CRecordArchive* ar) const
{
    return WriteFixedRecord(ar, m_profileSettings);
}

// Returns with the former layout untouched when there is no document or the font cannot be
// measured.
void CPrflView::LayoutPanels()
{
    TEXTMETRIC metrics{};
    CTavDoc* document = GetDocument();
    if (document == nullptr || !GetLabelMetrics(&metrics)) {
        return;
    }
    m_leftMargin = static_cast<int>(2.5 * metrics.tmMaxCharWidth);
    // One and a half text heights in integer arithmetic: a height of 16 gives 24.
    m_bottomMargin = metrics.tmHeight * 15 / 10;
    SplitPanels(document->GetScanMode() == kPerpendicularMode);
    // Panel 0 sets the limits for both panels, so it must be split off first. The results are the
    // plot's right and bottom coordinates, measured from the panel's corner.
    m_plotWidth = Width(m_panels[0].rect) - m_leftMargin;
    m_plotHeight = Height(m_panels[0].rect) - m_bottomMargin;
}

// Maps m_angleStart to the left margin and the angle one zoomRange later to the right limit. With
// start -90, range 180, margin 50 and limit 410, 0° lands on 90 * 360 / 180 + 50 = 230.
int CPrflView::AngleX(double angle) const
{
    return static_cast<int>(
        std::trunc((angle - m_angleStart) * (m_plotWidth - m_leftMargin) / m_settings.zoomRange + m_leftMargin));
}

// Fraction 0 is the plot's bottom line and 1 its top, the subtraction turning the axis over
// because y grows downwards. Between 24 and 224, a fraction of 0.25 gives 24 + 0.75 * 200 = 174.
int CPrflView::FractionY(double fraction) const
{
    return static_cast<int>(std::trunc(m_bottomMargin + (1 - fraction) * (m_plotHeight - m_bottomMargin)));
}

void CPrflView::DrawPanel(CDC* dc, int i)
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    const ProfileScale scale = ComputeProfileScale(*document, i, m_settings);
    const RECT panel{0, 0, Width(m_panels[i].rect), Height(m_panels[i].rect)};
    dc->FillRect(&panel, &m_backgroundBrush);
    dc->SetTextColor(m_settings.textColor);
    dc->SetBkColor(m_settings.backgroundColor);
    dc->SetBkMode(OPAQUE);
    const UINT oldAlign = dc->GetTextAlign();
    const auto axis = static_cast<WORD>(i);
    const bool hasProfile = document->GetPlotPointCount(axis) != 0 && document->GetProfile(axis) != nullptr;
    // The titles come first, so that the scale's labels give way to them.
    const CFont* oldFont = dc->SelectObject(&m_captionFont);
    SpacedText texts(*dc, panel);
    if (hasProfile) {
        DrawCaption(texts, scale);
        DrawAzimuth(texts, i);
    }
    dc->SelectObject(&m_labelFont);
    const CPen* oldPen = dc->SelectObject(&m_gridPen);

    // The frame's two upright sides; the horizontal lines come from the amplitude grid and so are
    // missing while the scale is not calibrated.
    for (const int x : {m_leftMargin, m_plotWidth}) {
        dc->MoveTo(x, m_bottomMargin);
        dc->LineTo(x, m_plotHeight);
    }
    DrawAngleGrid(texts);
    if (scale.calibrated) {
        DrawAmplitudeGrid(texts, scale);
    }
    // The limits of the scan need only a profile, but the curve divides by scale.top and also
    // waits for a calibrated scale and a usable angle window.
    if (hasProfile) {
        dc->SelectObject(&m_dataPen);
        dc->SelectObject(&m_captionFont);
        DrawLimitLines(dc);
        if (AngleWindowUsable() && scale.calibrated) {
            DrawCurve(dc, i, scale);
        }
    }
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CPrflView::DrawAngleGrid(SpacedText& texts)
{
    CDC* dc = &texts.Dc();
    std::vector<SpacedText::ScaleLabel> labels;
    for (const long long angle : GridAngles()) {
        const int x = AngleX(static_cast<double>(angle));
        dc->MoveTo(x, m_bottomMargin);
        dc->LineTo(x, m_plotHeight);
        // The quotient numbers the labels consecutively: with a grid step of 30, 60° has place 2.
        labels.push_back({angle / m_settings.zoomGrid, x, m_plotHeight, TA_CENTER | TA_TOP, FormatInCLocale("%lld°", angle)});
    }
    texts.Scale(labels);
}

void CPrflView::DrawAmplitudeLine(SpacedText& texts, double fraction)
{
    CDC* dc = &texts.Dc();
    const int y = FractionY(fraction);
    dc->MoveTo(m_leftMargin, y);
    dc->LineTo(m_plotWidth, y);
}

void CPrflView::DrawAmplitudeGrid(SpacedText& texts, const ProfileScale& scale)
{
    // Line k at `fractionOf(k)` of the height; lines past the first carry their value.
    const auto drawLines = [&](int count, const auto& fractionOf, const auto& textOf) {
        std::vector<SpacedText::ScaleLabel> labels;
        for (int k = 0; k <= count; ++k) {
            DrawAmplitudeLine(texts, fractionOf(k));
            // The bottom line is drawn without a label. The others put their text left of the
            // plot, hanging from the line, at the same rounded y as the line itself.
            if (k > 0) {
                labels.push_back({k, m_leftMargin, FractionY(fractionOf(k)), TA_RIGHT | TA_TOP, textOf(k)});
            }
        }
        texts.Scale(labels);
    };
    // Line k stands for the power low + k: with low -2 and a span of 4, k = 1 lies a quarter of
    // the way up and reads 10^-1.
    if (scale.units == kUnitsIntensity && scale.logarithmic) {
        drawLines(
            scale.Span(), [&](int k) { return static_cast<double>(k) / scale.Span(); },
            [&](int k) { return FormatInCLocale("10^%1d", scale.low + k); });
        return;
    }
    // With three decades, k = 1 lies a third of the way up and reads 10 in decibels or 10^1
    // otherwise.
    if (scale.logarithmic) {
        drawLines(
            scale.decades, [&](int k) { return static_cast<double>(k) / scale.decades; },
            [&](int k) { return scale.units == kUnitsDecibel ? FormatInCLocale("%d", 10 * k) : FormatInCLocale("10^%1d", k); });
        return;
    }
    if (scale.units == kUnitsCounts) {
        drawLines(
            kLinearLines, [](int k) { return kCountsStep * k / kCountsFullScale; },
            [](int k) { return FormatInCLocale("%3d", kCountsStep * k); });
        // The fifth counts line stands at 250 / 255 of the height, so full scale needs this extra
        // line, which has no label.
        DrawAmplitudeLine(texts, 1.0);
        return;
    }
    const double step = scale.units == kUnitsIntensity ? scale.step : 1.0;
    drawLines(
        kLinearLines, [](int k) { return static_cast<double>(k) / kLinearLines; },
        [step](int k) { return FormatInCLocale("%.1f", k * step * 0.2); });
}

void CPrflView::DrawLimitLines(CDC* dc)
{
    for (const double angle : LimitAngles()) {
        const int x = AngleX(angle);
        dc->MoveTo(x, m_bottomMargin);
        dc->LineTo(x, m_plotHeight);
    }
}

// Samples outside the angle window are left out, whereas values above scale.top are held at the
// plot's upper edge. With the plot from 24 to 224, half the top gives y = 124, and 1.5 times the
// top would give -76 and becomes 24.
void CPrflView::DrawCurve(CDC* dc, int i, const ProfileScale& scale)
{
    const double height = m_plotHeight - m_bottomMargin;
    DrawProfile(dc, i, scale, [&](double angle, double value) -> std::optional<POINT> {
        const int x = AngleX(angle);
        const double y = m_plotHeight - height * value / scale.top;
        if (x < m_leftMargin || x > m_plotWidth) {
            return std::nullopt;
        }
        return POINT{x, y < m_bottomMargin ? m_bottomMargin : static_cast<LONG>(std::trunc(y))};
    });
}

// Relies on DrawPanel having found a document, and draws no title when the caption is empty.
void CPrflView::DrawCaption(SpacedText& texts, const ProfileScale& scale)
{
    const std::string caption = ProfileCaption(scale, m_settings.normalize, ReferenceUnitText(*GetDocument()));
    if (!caption.empty()) {
        texts.Dc().SetTextAlign(TA_LEFT | TA_TOP);
        texts.Title(0, 0, caption);
    }
}

// Right-aligned, so the text ends one left margin short of the client's right edge and grows
// towards the caption.
void CPrflView::DrawAzimuth(SpacedText& texts, int i)
{
    texts.Dc().SetTextAlign(TA_RIGHT | TA_TOP);
    texts.Title(Width(m_client) - m_leftMargin, 0, AzimuthText(*GetDocument(), i));
}
