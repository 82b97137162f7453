/*
 * Prepares the numbers and colours behind the scenes, without touching a scene node. A grid is
 * copied out of the document and scaled in place; its values then become either a polar block or
 * surface nodes. The maximum that ScaleToPercent answers is what BuildDecibelBands needs to place
 * its levels on the scaled map. Both band builders turn levels given highest first into ascending
 * bands, with a band 0 below them and white above.
 */
#include "views/scene/SceneData.h"

#include "document/TavDoc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFullScale = 100.0f;
// θ of the rectangular 3D surface is spread 90 units per radian.
constexpr float kRectangularSpread = 90.0f;
constexpr int kDecibelStep = -10;

const SbColor kWhite(1.0f, 1.0f, 1.0f);

} // namespace

// Tenths of a percent, so 1000 is 100 % and 135 is 13.5 %. The colours below pair with them by
// index and hold red in the low byte: 0x0000FF is red, 0xFF0000 blue.
const std::array<std::uint16_t, kDecibelLevelCount> kDefaultClipLevels{1000, 900, 750, 607, 500, 368, 250, 135, 50};
const std::array<std::uint32_t, kDecibelLevelCount> kDefaultClipColors{
    0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF80, 0x00A400, 0xFF0000, 0xFF3C9D, 0xC600C6, 0x5E005E};

std::optional<ThetaPhiGrid> FetchThetaPhiGrid(CTavDoc& document, int resolution)
{
    int nTheta = 0;
    int nScans = 0;
    float* theta = nullptr;
    float* phi = nullptr;
    float* values = nullptr;
    if (!document.Make3DGrid(resolution, &nTheta, &nScans, &theta, &phi, &values)) {
        return std::nullopt;
    }
    // The arrays are owned before the checks, so the early return below frees whichever of them
    // were made.
    const std::unique_ptr<float[]> ownedTheta(theta);
    const std::unique_ptr<float[]> ownedPhi(phi);
    const std::unique_ptr<float[]> ownedValues(values);
    if (nTheta < 1 || nScans < 1 || theta == nullptr || phi == nullptr || values == nullptr) {
        return std::nullopt;
    }
    ThetaPhiGrid grid;
    grid.nTheta = nTheta;
    grid.nScans = nScans;
    grid.theta.assign(theta, theta + nTheta);
    grid.phi.assign(phi, phi + nScans);
    grid.values.assign(values, values + static_cast<std::size_t>(nTheta) * nScans);
    return grid;
}

// The maximum is taken after the decibel step, so the answer is in dB when decibels are on. Values
// 1000 and 10 become 30 and 10 dB, then 100 and 33.3, and 30 is answered.
float ScaleToPercent(std::vector<float>& values, bool decibels)
{
    float maximum = 0.0f;
    for (float& value : values) {
        if (decibels) {
            // At 1 the logarithm is 0 and below it negative or undefined; the floor keeps the
            // scale starting at 0.
            value = value <= 1.0f ? 0.0f : 10.0f * std::log10(value);
        }
        maximum = std::max(maximum, value);
    }
    if (maximum != 0.0f) {
        const float factor = kFullScale / maximum;
        for (float& value : values) {
            value *= factor;
        }
    }
    return maximum;
}

// Relies on an odd nTheta with 0° in the middle row. With θ = −90, −45, 0, 45, 90 and φ = 0, π/2,
// π, half is 2 and the block has 3 radii by 5 angles: 0, π/2, π, 3π/2, 2π. Angle index 3 reads
// scan 1 from the middle row downwards. The second half starts at scan 1, because scan 0 turned by
// π would repeat the angle of the last scan.
PolarBlock FoldPolar(const ThetaPhiGrid& grid)
{
    const int half = grid.nTheta / 2;
    const int nRadii = half + 1;
    const int nAngles = 2 * grid.nScans - 1;
    PolarBlock block;
    block.radii.assign(grid.theta.begin() + half, grid.theta.begin() + half + nRadii);
    block.angles.resize(static_cast<std::size_t>(nAngles));
    for (int k = 0; k < nAngles; ++k) {
        block.angles[static_cast<std::size_t>(k)] =
            k < grid.nScans ? grid.phi[static_cast<std::size_t>(k)] : grid.phi[static_cast<std::size_t>(k - grid.nScans + 1)] + kPi;
    }
    block.values.resize(static_cast<std::size_t>(nRadii) * nAngles);
    for (int j = 0; j < nRadii; ++j) {
        for (int k = 0; k < nAngles; ++k) {
            const bool positiveHalf = k < grid.nScans;
            const int thetaIndex = positiveHalf ? half + j : half - j;
            const int scan = positiveHalf ? k : k - grid.nScans + 1;
            block.values[static_cast<std::size_t>(j) * nAngles + k] =
                grid.values[static_cast<std::size_t>(thetaIndex) * grid.nScans + scan];
        }
    }
    return block;
}

// The point at (θ, 0) is also the point at (−θ, π), so row i of the first scan pairs with row
// nTheta − 1 − i of the last; values 40 and 60 both become 50. A fold made afterwards has equal
// values at its angles 0 and 2π and closes without a step.
void AverageSeam(ThetaPhiGrid& grid)
{
    const int last = grid.nScans - 1;
    for (int i = 0; i < grid.nTheta; ++i) {
        float& first = grid.values[static_cast<std::size_t>(i) * grid.nScans];
        float& mirrored = grid.values[static_cast<std::size_t>(grid.nTheta - 1 - i) * grid.nScans + last];
        const float mean = (first + mirrored) / 2.0f;
        first = mean;
        mirrored = mean;
    }
}

// θ comes in degrees and is converted here, while φ is in radians already. A negative θ gives a
// negative radius, which puts the node on the opposite side of the axis. Polar, v = 100 at θ =
// 30°, φ = 0 gives (−50, 0, 86.6); rectangular, θ = 90° lies 141.4 units from the centre.
SurfaceNodes BuildSurfaceNodes(const ThetaPhiGrid& grid, bool polar)
{
    const std::size_t count = grid.values.size();
    SurfaceNodes nodes{std::vector<float>(count), std::vector<float>(count), std::vector<float>(count)};
    for (int i = 0; i < grid.nTheta; ++i) {
        const float t = grid.theta[static_cast<std::size_t>(i)] * kPi / 180.0f;
        for (int k = 0; k < grid.nScans; ++k) {
            const std::size_t node = static_cast<std::size_t>(i) * grid.nScans + k;
            const float v = grid.values[node];
            const float cosPhi = std::cos(grid.phi[static_cast<std::size_t>(k)]);
            const float sinPhi = std::sin(grid.phi[static_cast<std::size_t>(k)]);
            const float radius = polar ? v * std::sin(t) : kRectangularSpread * t;
            nodes.x[node] = -radius * cosPhi;
            nodes.y[node] = radius * sinPhi;
            nodes.z[node] = polar ? v * std::cos(t) : v;
        }
    }
    return nodes;
}

SbColor BandColorOf(std::uint32_t colorRef)
{
    return SbColor(static_cast<float>(colorRef & 0xFF) / 255.0f, static_cast<float>((colorRef >> 8) & 0xFF) / 255.0f,
                   static_cast<float>((colorRef >> 16) & 0xFF) / 255.0f);
}

std::optional<BandTable> BuildClipBands(int count, const std::uint16_t* levels, const std::uint32_t* colors)
{
    // With 64 levels the white band takes index 65, the last of the colour array.
    if (count < 1 || count > kMaxClipLevels) {
        return std::nullopt;
    }
    BandTable bands;
    bands.mapValues.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    for (int i = 0; i < count; ++i) {
        // Filled from the back to get ascending values: levels 900 and 500 give map values 0, 50,
        // 90, with each colour at the index of its level.
        bands.mapValues[static_cast<std::size_t>(count - i)] = static_cast<float>(levels[i]) / 10.0f;
        bands.colors[static_cast<std::size_t>(count - i)] = BandColorOf(colors[i]);
    }
    bands.colors[0] = BandColorOf(colors[count - 1]);
    bands.colors[static_cast<std::size_t>(count) + 1] = kWhite;
    // The isovalues leave out the 0 of band 0 and hold the highest level twice: 50, 90, 90 in the
    // example.
    bands.isovalues.assign(bands.mapValues.begin() + 1, bands.mapValues.end());
    bands.isovalues.push_back(bands.mapValues.back());
    return bands;
}

BandTable BuildDecibelBands(float maximum)
{
    BandTable bands;
    bands.mapValues.assign(kDecibelLevelCount + 1, 0.0f);
    bands.legendValues.assign(kDecibelLevelCount + 1, -maximum);
    for (int j = 0; j < kDecibelLevelCount; ++j) {
        const auto level = static_cast<float>(kDecibelStep * j);
        const std::size_t band = static_cast<std::size_t>(kDecibelLevelCount - j);
        // At a maximum of 40 dB, level 0 lands on 100, −10 on 75 and −40 on 0. A maximum of 0
        // takes the other branch, which avoids the division.
        bands.mapValues[band] = maximum != 0.0f ? (level + maximum) * kFullScale / maximum : level * kFullScale;
        bands.legendValues[band] = level;
        bands.colors[band] = BandColorOf(kDefaultClipColors[static_cast<std::size_t>(j)]);
    }
    bands.colors[0] = BandColorOf(kDefaultClipColors.back());
    bands.colors[kDecibelLevelCount + 1] = kWhite;
    for (int j = kDecibelLevelCount - 1; j >= 0; --j) {
        bands.isovalues.push_back(static_cast<float>(kDecibelStep * j));
    }
    bands.isovalues.push_back(0.0f);
    // The map holds scaled values, so its contours need the levels scaled alike; those below the
    // map's zero lie under every value.
    std::copy_if(bands.mapValues.begin() + 1, bands.mapValues.end(), std::back_inserter(bands.mapIsovalues),
                 [](float value) { return value >= 0.0f; });
    // In the 40 dB example 0, 25, 50, 75, 100 remain, and the last is then doubled as in the other
    // isovalue lists.
    std::sort(bands.mapIsovalues.begin(), bands.mapIsovalues.end());
    bands.mapIsovalues.push_back(bands.mapIsovalues.empty() ? 0.0f : bands.mapIsovalues.back());
    return bands;
}

// The level count comes from mapValues, so the bands must have been built first. With nine levels,
// colours 1 to 9 turn white.
void WhitenLevelBands(BandTable& bands)
{
    const std::size_t levels = bands.mapValues.size() - 1;
    std::fill(bands.colors.begin() + 1, bands.colors.begin() + 1 + static_cast<std::ptrdiff_t>(levels), kWhite);
}
