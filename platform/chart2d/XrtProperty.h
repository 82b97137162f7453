#pragma once

#include <cstdint>

// The chart properties the time statistics view sets, by their numbers in the chart's
// interface. Each is set through the XrtChart setter of its kind (integer, double, text).
enum class XrtProperty : std::uint32_t {
    // integers
    Repaint = 0x111,            // 0 holds repainting back, 1 repaints with all changes
    XGridDefault = 0xE1E,       // 1: X grid lines at the annotation step
    YGridDefault = 0xE1F,       // 1: Y grid lines at the annotation step
    GraphWidth = 0x600,         // pixels; 0 or less fills the window
    GraphX = 0xB00,             // pixels from the window's left edge
    GraphY = 0xB01,             // pixels from the window's top edge
    Background = 0x200,         // COLORREF of the window
    ChartType = 0x5100,         // 1: line plot, the only type drawn
    GraphBorder = 0x4504,       // 0 none, any other value an etched frame
    GraphBorderWidth = 0x60B,   // pixels between the graph's frame and its content
    GraphBackground = 0x202,    // COLORREF of the graph area (axes and annotation)
    PlotBackground = 0x20A,     // COLORREF of the area the lines are drawn in
    AxisBoundingBox = 0x109,    // 1: a box around the plot area, else only the two axes
    LegendOrientation = 0x4100, // 2: entries side by side, else one under the other
    LegendAnchor = 0x4200,      // 0x20: below the graph, the only place drawn
    LegendBorder = 0x4503,      // 0 none, any other value an etched frame
    FooterBorder = 0x4502,      // 0 none, any other value an etched frame
    FooterAdjust = 0x4001,      // 1: lines left-aligned, else centred
    YOrigin = 0x4B01,           // 2: the X axis at the Y minimum, the only place drawn
    // doubles
    XMin = 0x716,
    XMax = 0x713,
    YMin = 0x717,
    YMax = 0x714,
    XGridSpacing = 0x711, // 0 no X grid lines; above 0 lines at multiples of it
    YGridSpacing = 0x712,
    // texts
    XTitle = 0xC00,
    HeaderFont = 0x800, // fonts as "face,size,bold" or "face,size,normal"
    FooterFont = 0x801,
    LegendFont = 0x802,
    AxisFont = 0x803,
    // records
    Data = 0x300,        // the data object (XrtChart::SetData)
    XGridStyle = 0x402,  // line style of the X grid (XrtChart::GetGridStyle / SetGridStyle)
    YGridStyle = 0x403,
    FooterLines = 0xD05, // the footer's text lines (XrtChart::SetFooterLines)
};
