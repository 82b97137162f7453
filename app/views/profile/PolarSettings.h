/*
 * Gives the polar plot a fixed-size settings record of its own, with green passed to the base as
 * starting colour.
 */
#pragma once

#include "views/profile/ProfilePlotSettings.h"

// The Polar View's settings record: 44 bytes, little-endian.
class CPolarSettings : public ProfilePlotSettings {
public:
    static constexpr std::uint16_t kSize = 44;

    CPolarSettings() : ProfilePlotSettings(RGB(0, 255, 0)) {}

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);
};
