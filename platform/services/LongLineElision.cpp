/*
 * Shortens each line on its own, so line breaks and empty lines stay where they were.
 */
#include "services/LongLineElision.h"

#include <QFontMetrics>
#include <QStringList>

QString ElideLongLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines)
{
    // The limit is a total: width 640 with 4 lines allows 2560 pixels.
    const int limit = width * maxLines;
    QStringList lines = text.split('\n');
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > limit) {
            line = metrics.elidedText(line, Qt::ElideMiddle, limit);
        }
    }
    return lines.join('\n');
}
