/*
 * Gives the shared profile settings a red default grid and a fixed-size byte form, written by
 * Encode and read by Decode.
 */
#pragma once

#include "views/profile/ProfilePlotSettings.h"

// The Rectangular View's settings record: 52 bytes, little-endian.
class CProfileSettings : public ProfilePlotSettings {
public:
    static constexpr std::uint16_t kSize = 52;

    CProfileSettings() : ProfilePlotSettings(RGB(255, 0, 0)) {}

    void Encode(unsigned char (&bytes)[kSize]) const;
    void Decode(const unsigned char (&bytes)[kSize]);
};
