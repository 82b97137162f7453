#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// The whole device pixel ratio a case runs at, as its ctest entry sets its screen up (an X server
// of more than 96 dpi, QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS): the ratio asked for to the
// nearest whole number, halves up; 1 on the suite's own screen of normal density.
inline int RatioAskedFor()
{
    const auto factor = [](const char* name, double otherwise) {
        bool ok = false;
        const double value = qEnvironmentVariable(name).toDouble(&ok);
        return ok && value > 0 ? value : otherwise;
    };
    const double screen = factor("QT_SCREEN_SCALE_FACTORS", factor("TAV_XVFB_DPI", 96.0) / 96.0);
    return std::max(1, static_cast<int>(std::floor(factor("QT_SCALE_FACTOR", 1.0) * screen + 0.5)));
}
