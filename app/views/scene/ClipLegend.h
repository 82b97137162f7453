#pragma once

class PoLinearValueLegend;

// Legend titles of the scene views.
constexpr const char* kDecibelLegendTitle = "Level (dB)";
constexpr const char* kClipLegendTitle = "ClipLevels(%)";

// The value legend of the scene views, in the window's left edge: a grey box with a red border,
// values with one decimal in a fixed-pitch font. The title follows `decibels`; its size is
// relative to the legend's width.
PoLinearValueLegend* BuildClipLegend(bool decibels, float titleFontSize);

// Retitles a legend and regenerates it.
void RetitleClipLegend(PoLinearValueLegend& legend, bool decibels);
