#pragma once

#include "mfc/DesktopPixelRatio.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Hands Qt one whole device pixel ratio while the application object is made, and gives the
// environment back afterwards, so programs the viewer starts see the desktop's own settings.
// Qt then scales by that ratio alone, adds no factor of its own from the screen's dpi, and lays
// point sizes out at 96 dpi, so texts in points scale with everything else: on a 144 dpi screen
// Qt would otherwise keep the windows at 1 and draw those texts half as large again, and with a
// factor of 1.5 it would draw at a ratio the pens, bitmap copies and GL areas are not made for.
// A plain screen that asks for no scaling keeps Qt's own font dpi.
class WholeScaleForQt {
public:
    explicit WholeScaleForQt(const DesktopPixelRatio& desktop);
    ~WholeScaleForQt();
    WholeScaleForQt(const WholeScaleForQt&) = delete;
    WholeScaleForQt& operator=(const WholeScaleForQt&) = delete;

private:
    void Set(const char* name, const char* value);

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
