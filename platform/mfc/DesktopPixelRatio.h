#pragma once

#include <string>

// What the desktop asks the program to scale by, as device pixels per logical pixel: the factor
// given to every Qt program (QT_SCALE_FACTOR) times the screen's own, which is the one given per
// screen (QT_SCREEN_SCALE_FACTORS, first screen) or else the X screen's dpi over 96. The dpi is
// taken to the whole dpi first, since the X server keeps the screen's size in whole millimetres
// and a screen set to 144 dpi reports 143.9.
struct DesktopPixelRatio {
    std::string scaleFactor;
    std::string screenScaleFactors;
    double screenDpi = 96.0;

    // Read from the environment and the X server of DISPLAY (96 dpi where there is none).
    static DesktopPixelRatio OfThisDesktop();

    double Asked() const;
    // The ratio the program draws at: the asked one to the nearest whole number, halves up, and
    // never below 1. Whole logical pixels then cover whole squares of device pixels, which the
    // one-pixel pens, the bitmap copies and the scene views' GL area are made for.
    int Whole() const;
    // A screen of about normal density that nothing asks to scale (an X server's default of some
    // 100 dpi): Qt keeps its own font dpi there, as it always has.
    bool AsksToScale() const;
};
