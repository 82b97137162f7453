#pragma once

#include <QtGlobal>

// The whole device pixel ratio a case runs at, as its ctest entry sets its screen up (an X server
// of more than 96 dpi, or QT_SCALE_FACTOR); 1 on the suite's own screen of normal density.
inline int RatioAskedFor()
{
    const int scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
    const int dpi = qEnvironmentVariableIntValue("TAV_XVFB_DPI");
    return scale > 1 ? scale : dpi > 96 ? dpi / 96 : 1;
}
