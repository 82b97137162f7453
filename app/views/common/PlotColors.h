#pragma once

#include "mfc/GdiTypes.h"

// The four colours of a plot view, as the Colors dialog edits them.
struct PlotColors {
    COLORREF background;
    COLORREF text;
    COLORREF grid;
    COLORREF data;
};
