#pragma once

#include <Inventor/SbColor.h>

#include <cstdint>
#include <vector>

class ContourBands;

// The contour bands as a one-row texture for a mesh whose nodes carry their values as texture
// coordinates. Drawn with nearest filtering, each point shows the band of its linearly
// interpolated value, so the band edges lie where a linear split of the cells would put them.
// The texels run evenly over the values to be drawn: levels on a grid of 0.1 (clip levels in
// tenths of a percent) fall exactly on texel edges, other levels on the nearest edge, and levels
// 0.1 or more apart keep texel runs of their own.
class BandTexture {
public:
    // A power of two, which the scene graph library never rescales.
    static constexpr int kWidth = 4096;
    // RGBA: the software renderer's fast texel format; RGB lookups cost it a slower shader.
    static constexpr int kComponents = 4;

    // bandColors[b] is the colour of band b; `lowest` and `highest` bound the values drawn.
    BandTexture(const ContourBands& bands, const std::vector<SbColor>& bandColors, float lowest, float highest);

    // Where the value lies along the row, from 0 to 1.
    float coordinateOf(float value) const;
    // kWidth opaque RGBA texels.
    const std::vector<std::uint8_t>& texels() const { return texels_; }

private:
    double origin_ = 0.0;
    double texelSize_ = 1.0;
    std::vector<std::uint8_t> texels_;
};
