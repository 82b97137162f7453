/*
 * Turns three comma-separated parts into a font, ignoring blanks around them and the case of the
 * weight: "x, 12, BOLD" asks for 12-point bold. Sizes above 1000 and family names containing a
 * comma are refused.
 */
#include "chart2d/ChartFontText.h"

#include "win32/InstalledFontFamily.h"

#include <QString>
#include <QStringList>

std::optional<QFont> ParseChartFont(const std::string& text)
{
    const QStringList parts = QString::fromStdString(text).split(',');
    if (parts.size() != 3 || parts[0].trimmed().isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const int points = parts[1].trimmed().toInt(&isNumber);
    const QString weight = parts[2].trimmed().toLower();
    if (!isNumber || points <= 0 || points > 1000 || (weight != "bold" && weight != "normal")) {
        return std::nullopt;
    }
    const QString family = QString::fromStdString(InstalledFontFamily(parts[0].trimmed().toStdString()));
    QFont font(family, points, weight == "bold" ? QFont::Bold : QFont::Normal);
    return font;
}
