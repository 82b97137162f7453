#pragma once

#include "mfc/CDC.h"

class QPaintDevice;
class QPainter;

// Draws with a QPainter on a paint device. A painter is open only for the length of one
// primitive, so the surface can be read or copied between calls.
class PainterDC : public CDC {
protected:
    // The surface to draw on, or null when there is none (nothing is drawn then).
    virtual QPaintDevice* PaintDevice() = 0;

    void DrawLine(POINT from, POINT to) override;
    void DrawArc(const RECT& box, POINT start, POINT end) override;
    void DrawText(const TextPlacement& placement) override;
    void FillSolid(const RECT& rect, COLORREF color) override;
    void CopyImage(const RECT& target, const QImage& source, POINT sourceOrigin) override;

private:
    bool Begin(QPainter& painter);
    void PreparePen(QPainter& painter) const;
};
