#pragma once

#include "chart2d/ChartColor.h"

constexpr int kXrtLineNone = 1;  // no line
constexpr int kXrtLineSolid = 2; // any pattern other than none is drawn solid
constexpr int kXrtPointNone = 1; // markers are never drawn

// The style record of a data set or a grid: pattern, colour and width of its line.
struct XrtLineStyle {
    int pattern = kXrtLineSolid;
    COLORREF color = 0;
    int width = 1;
    int pointStyle = kXrtPointNone;
};
