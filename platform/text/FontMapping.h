#pragma once

#include "mfc/GdiTypes.h"

#include <QFont>
#include <memory>
#include <string>

// A font as the drawing code uses it: the Qt font and the metrics that text layout relies on.
struct ResolvedFont {
    LOGFONT logFont;
    QFont font;
    TEXTMETRIC metrics;
};

// A font of the installed family that stands in for the face (win32/InstalledFontFamily.h), with
// a family of broad coverage behind it for characters it lacks.
QFont FontOfFace(const std::string& face);

// Maps a logical font onto an installed family. A positive height is the cell height (ascent +
// descent): the largest pixel size whose cell fits it is chosen. A negative height is the
// character height (the pixel size). Either is raised to the smallest size whose capitals are
// 9 pixels tall, the size at which the Windows faces the records name were read. Heights are
// measured as on a screen of normal density, so a font maps to the same pixel size at every
// density. Null when no font can be made: no GUI application, a face
// name without its terminator, or a height out of range.
std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONT& logFont);

// The logical font of a chosen Qt font: its family, pixel height as a character height (negative),
// weight 700 or 400, italic, underline and strike-out.
LOGFONT LogFontFromQFont(const QFont& font);
