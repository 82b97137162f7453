/*
 * Gathers the starting values of a new chart in a plain record that checks nothing itself;
 * XrtChart validates what goes in and hands the record out read-only through Values().
 */
#pragma once

#include "chart2d/XrtLineStyle.h"

#include <QFont>
#include <string>
#include <vector>

// Everything a chart draws besides its data and sets, as the properties left it.
struct XrtChartValues {
    bool repaint = true;
    int graphWidth = 0;
    int graphX = 4;
    int graphY = 4;
    COLORREF background = 0xC0C0C0;
    int chartType = 1;
    int graphBorder = 0;
    int graphBorderWidth = 2;
    COLORREF graphBackground = 0xC0C0C0;
    COLORREF plotBackground = 0xFFFFFF;
    bool axisBoundingBox = false;
    int legendOrientation = 1;
    int legendAnchor = 0x20;
    int legendBorder = 0;
    int footerBorder = 0;
    int footerAdjust = 1;
    int yOrigin = 2;
    double xMin = 0.0;
    double xMax = 10.0;
    double yMin = 0.0;
    double yMax = 1.0;
    // With both flags off and both spacings 0, a new chart shows no grid until one of them is set,
    // although the grid styles below are already filled in.
    bool xGridDefault = false;
    bool yGridDefault = false;
    double xGridSpacing = 0.0;
    double yGridSpacing = 0.0;
    XrtLineStyle xGridStyle{kXrtLineSolid, 0x808080, 1, kXrtPointNone};
    XrtLineStyle yGridStyle{kXrtLineSolid, 0x808080, 1, kXrtPointNone};
    std::string xTitle;
    QFont headerFont;
    QFont footerFont;
    QFont legendFont;
    QFont axisFont;
    std::vector<std::string> footerLines;
};
