#pragma once

#include "mfc/GdiTypes.h"
#include "views/common/PlotColors.h"

#include <cstdint>

// The settings the rectangular and polar profile views share; each view's record lays them out
// in its own way.
struct ProfilePlotSettings {
    std::uint16_t updateRate = 5;
    std::uint16_t rateUnit = 0;
    std::uint32_t normalize = 0;
    std::uint16_t pointCount = 1024;
    float zoomRange = 180.0F;
    float zoomOffset = 0.0F;
    std::uint32_t zoomGrid = 10;
    COLORREF textColor = RGB(0, 255, 0);
    COLORREF gridColor;
    COLORREF dataColor = RGB(255, 255, 255);
    COLORREF backgroundColor = RGB(0, 0, 0);
    std::uint8_t logScale = 0;
    std::uint16_t linearFactor = 1;

    explicit ProfilePlotSettings(COLORREF grid) : gridColor(grid) {}

    PlotColors Colors() const { return {backgroundColor, textColor, gridColor, dataColor}; }
    void SetColors(const PlotColors& colors)
    {
        backgroundColor = colors.background;
        textColor = colors.text;
        gridColor = colors.grid;
        dataColor = colors.data;
    }
};

// The fields from zoomRange to linearFactor, which both records lay out alike at their end.
template <typename Io, typename Settings>
void VisitZoomColourAndScaleFields(Io& io, Settings& settings)
{
    std::uint8_t reserved = 0;
    io(settings.zoomRange);
    io(settings.zoomOffset);
    io(settings.zoomGrid);
    io(settings.textColor);
    io(settings.gridColor);
    io(settings.dataColor);
    io(settings.backgroundColor);
    io(settings.logScale);
    io(reserved);
    io(settings.linearFactor);
}
