#pragma once

#include <QString>

class QFontMetrics;

// The text with each line no wider than `maxLines` wrapped lines of `width` pixels: a longer
// line (a long path, typically) keeps its start and its end around an ellipsis.
QString ElideLongLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines);
