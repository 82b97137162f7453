#include "chart3d/BandTexture.h"

#include "chart3d/ContourBands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLevelGrid = 0.1;
// Texels per grid step at most, for data of (nearly) one value.
constexpr int kMostTexelsPerGridStep = 64;
// A value exactly on a level lies this far (in texels) inside the texel above the level's edge,
// clear of the rounding of texture lookups.
constexpr double kEdgeBias = 0.125;

std::uint8_t Byte(float component)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

BandTexture::BandTexture(const ContourBands& bands, const std::vector<SbColor>& bandColors, float lowest,
                         float highest)
{
    // One texel spare above the values, for the edge bias.
    const double usable = kWidth - 1;
    const double span = std::max(0.0, static_cast<double>(highest) - lowest);
    const double gridSteps = span > 0.0 ? std::floor(kLevelGrid * usable / span) : kMostTexelsPerGridStep;
    if (gridSteps >= 1.0) {
        texelSize_ = kLevelGrid / std::min(gridSteps, static_cast<double>(kMostTexelsPerGridStep));
        origin_ = std::floor(lowest / texelSize_) * texelSize_;
    } else {
        texelSize_ = span / usable;
        origin_ = lowest;
    }
    texels_.reserve(static_cast<std::size_t>(kComponents) * kWidth);
    for (int texel = 0; texel < kWidth; ++texel) {
        const double centre = origin_ + (texel + 0.5) * texelSize_;
        const SbColor& color = bandColors[static_cast<std::size_t>(bands.bandOf(static_cast<float>(centre)))];
        texels_.insert(texels_.end(), {Byte(color[0]), Byte(color[1]), Byte(color[2]), 255});
    }
}

float BandTexture::coordinateOf(float value) const
{
    const double texel = (static_cast<double>(value) - origin_) / texelSize_ + kEdgeBias;
    return static_cast<float>(std::clamp(texel / kWidth, 0.0, 1.0));
}
