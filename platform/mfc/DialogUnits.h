#pragma once

#include <QRect>

class QFont;

// Dialog units of a dialog font, mapped to pixels: four per average character width across,
// eight per character height down. The average is the font's own, unrounded, so that a face
// wider than the one a template was laid out in widens the dialog with it and its texts fit.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    double pixelsPerUnitX_;
    double pixelsPerUnitY_;
};
