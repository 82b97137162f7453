#pragma once

#include "win32/WinTypes.h"

#include <optional>

class CTavDoc;
struct ProfilePlotSettings;

// Display units of the profile views.
constexpr WORD kUnitsRelative = 0;
constexpr WORD kUnitsCounts = 1;
constexpr WORD kUnitsIntensity = 2;
constexpr WORD kUnitsDecibel = 3;

// The amplitude scale of one profile panel (rectangular) or half (polar): which units it shows,
// linear or logarithmic, and the full scale the top of the plot stands for.
struct ProfileScale {
    // The document's units, with relative shown as counts on a logarithmic scale; units the
    // views do not know (a file can hold any) are scaled as relative and get no caption.
    WORD units = kUnitsRelative;
    bool knownUnits = true;
    bool logarithmic = false;
    // Full scale in counts: the shared peak in perpendicular mode, 255 unless normalised or MFD.
    double fullScale = 255.0;
    // Logarithmic counts and dB: decades (at least 1).
    int decades = 1;
    // Linear intensity: top = step x 10^exponent; mantissa = calibration x full scale / 10^exponent.
    int exponent = 0;
    double mantissa = 1.0;
    int step = 1;
    // Logarithmic intensity: decades lo .. hi (span at least 1).
    int low = 0;
    int high = 1;
    // Intensity with a calibration that is not a positive number: no amplitude axis, no curve.
    bool calibrated = true;
    // The value of the top of the plot, in the units of PlotValue.
    double top = 255.0;
    double calibration = 1.0;
    double linearFactor = 1.0;

    int Span() const { return high - low; }
};

// The scale of axis `axis`, as the renderers need it. Clears normalize for counts, for good.
ProfileScale ComputeProfileScale(CTavDoc& document, int axis, ProfilePlotSettings& settings);

// The plotted value of a count above the zero level: the count times the linear factor, or its
// decade (intensity: from the bottom decade); nothing where a logarithmic curve lifts the pen.
std::optional<double> PlotValue(const ProfileScale& scale, double counts);

// The first of the steps 1, 2, 3, 4, 5, 6, 8, 10 not below the mantissa.
int NiceStep(double mantissa);
