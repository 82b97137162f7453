#pragma once

#include "mfc/GdiTypes.h"
#include "win32/WindowTypes.h"

class CBrush;
class CDC;
class CFont;
class CPen;
class CPowerSettings;
class CTavDoc;

// Where the Power chart lies in its bitmap, in pixels: the plot from (left, top) to
// (right, bottom), the table to its right in rows of rowHeight, all inside the client rectangle.
struct PowerChartLayout {
    RECT client{};
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int rowHeight = 0;
};

// The plot and table inside a chart rectangle of the given size, scaled by the label font:
// margins of five of its widest characters across and one and a half of its lines down.
PowerChartLayout LayoutPowerChart(int width, int height, const TEXTMETRIC& labelFont);

// The narrowest chart rectangle whose plot is as wide as the table beside it.
int PowerChartMinimumWidth(const TEXTMETRIC& labelFont);

// What the Power view draws with.
struct PowerChartTools {
    const CFont* labelFont = nullptr;
    const CFont* captionFont = nullptr;
    const CPen* gridPen = nullptr;
    const CPen* dataPen = nullptr;
    const CBrush* backgroundBrush = nullptr;
};

// What the last drawing found: the power inside each cone and the whole curve in reference
// units, and the half-angle in degrees that holds each power fraction.
struct PowerResults {
    float conePower[3] = {};
    float totalPowerShown = 0.0F;
    float fractionAngle[3] = {};
};

// The top of the value axis for a highest value y: the first of 0.1, 0.12, 0.15, 0.2, 0.25, 0.3,
// 0.4, 0.5, 0.6, 0.8 and 1.0 times the power of ten above y that is not below it; 0 when y is not
// a positive finite number.
double PowerAxisTop(double y);

// Draws the cumulative power inside a cone against its half-angle, about the optical axis or
// the 3D centroid, with its value axis, the table of cones, fractions and the centroid, the title
// and the axis name; copies the document's reference power, unit and total power into the
// settings and stores what it found in the results. Without 3D power data (total power 0) only
// the frame, the angle grid, the title and the axis name are drawn and the powers keep their
// values.
void DrawChart(CDC& dc, CTavDoc& document, CPowerSettings& settings, const PowerChartLayout& layout,
               const PowerChartTools& tools, PowerResults& results);
