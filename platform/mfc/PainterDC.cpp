#include "mfc/PainterDC.h"

#include "mfc/CBitmap.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Angle of a radial in sixteenths of a degree, counter-clockwise from three o'clock.
int RadialAngle(double cx, double cy, POINT point)
{
    const double degrees = std::atan2(cy - point.y, point.x - cx) * 180.0 / M_PI;
    return static_cast<int>(std::lround(degrees * 16.0));
}

// The last pixel a line draws: one step short of its end along the major axis.
QPoint LastPixelOf(POINT from, POINT to)
{
    const long dx = to.x - from.x;
    const long dy = to.y - from.y;
    if (std::labs(dx) >= std::labs(dy)) {
        const long x = to.x - (dx > 0 ? 1 : -1);
        return QPoint(static_cast<int>(x), static_cast<int>(from.y + std::lround(static_cast<double>(x - from.x) * dy / dx)));
    }
    const long y = to.y - (dy > 0 ? 1 : -1);
    return QPoint(static_cast<int>(from.x + std::lround(static_cast<double>(y - from.y) * dx / dy)), static_cast<int>(y));
}

} // namespace

bool PainterDC::Begin(QPainter& painter)
{
    QPaintDevice* device = PaintDevice();
    return device != nullptr && painter.begin(device);
}

void PainterDC::PreparePen(QPainter& painter) const
{
    const PenStyle& style = CurrentPen();
    QPen pen(ToQColor(style.color), style.width, style.style == PS_DOT ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap);
    if (painter.device()->devicePixelRatioF() > 1.0) {
        // On a denser screen a one-pixel pen covers the whole logical pixel, as at normal density,
        // rather than one thin device pixel on its edge.
        pen.setWidth(std::max(style.width, 1));
        painter.translate(0.5, 0.5);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(GetBkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(ToQColor(GetBkColor()));
}

void PainterDC::DrawLine(POINT from, POINT to)
{
    QPainter painter;
    if (!Begin(painter)) {
        return;
    }
    PreparePen(painter);
    // Both ends drawn up to the pixel before the end point, whichever way the line runs.
    const QPoint first(from.x, from.y);
    const QPoint last = LastPixelOf(from, to);
    if (last == first) {
        painter.drawPoint(first);
    } else {
        painter.drawLine(first, last);
    }
}

void PainterDC::DrawArc(const RECT& box, POINT start, POINT end)
{
    QPainter painter;
    if (!Begin(painter)) {
        return;
    }
    PreparePen(painter);
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const int from = RadialAngle(cx, cy, start);
    int span = RadialAngle(cx, cy, end) - from;
    if (span <= 0) {
        span += 360 * 16;
    }
    // The box is right and bottom exclusive: its last pixel column and row are right - 1 and
    // bottom - 1, which a QRect of one pixel less reaches.
    painter.drawArc(QRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1), from, span);
}

void PainterDC::DrawText(const TextPlacement& placement)
{
    const ResolvedFont* font = CurrentFont();
    QPainter painter;
    if (font == nullptr || !Begin(painter)) {
        return;
    }
    if (GetBkMode() == OPAQUE) {
        painter.fillRect(ToQRect(placement.cell), ToQColor(GetBkColor()));
    }
    painter.setFont(font->font);
    painter.setPen(ToQColor(GetTextColor()));
    painter.drawText(QPoint(placement.cell.left, placement.baseline), QString::fromUtf8(placement.text.c_str()));
}

void PainterDC::FillSolid(const RECT& rect, COLORREF color)
{
    QPainter painter;
    if (Begin(painter)) {
        painter.fillRect(ToQRect(rect), ToQColor(color));
    }
}

void PainterDC::CopyImage(const RECT& target, const QImage& source, POINT sourceOrigin)
{
    QPainter painter;
    if (!Begin(painter)) {
        return;
    }
    const QRect targetRect = ToQRect(target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(targetRect, source, SourcePixels(source, sourceOrigin, targetRect.size()));
}
