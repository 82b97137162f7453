/*
 * Draws a limit-state icon in code, scaled to the requested size.
 */
#include "views/beamstats/LimitStateIcons.h"

#include <QPainter>
#include <QPolygonF>
#include <QVector>
#include <algorithm>

QImage LimitStateIcon(int state, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    if (state == 0) {
        return icon;
    }
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is a sixteenth of the size but at least one pixel: 2 at size 32, 1 at size 16 and
    // below.
    painter.setPen(QPen(Qt::black, std::max(1.0, size / 16.0)));
    // At size 16 the margin is 2 and s is 15, so shapes span 2 to 13.
    const double m = size * 0.125;
    const double s = size - 1.0;
    if (state == 1) {
        painter.setBrush(QColor(0, 160, 0));
        painter.drawEllipse(QRectF(m, m, s - 2 * m, s - 2 * m));
        return icon;
    }
    painter.setBrush(QColor(220, 0, 0));
    const QPolygonF down(QVector<QPointF>{{m, m}, {s - m, m}, {s / 2, s - m}});
    const QPolygonF up(QVector<QPointF>{{m, s - m}, {s - m, s - m}, {s / 2, m}});
    // Any state other than 0, 1 and 2 gets the upward triangle.
    painter.drawPolygon(state == 2 ? down : up);
    return icon;
}
