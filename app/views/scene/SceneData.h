#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include <Inventor/SbColor.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CTavDoc;

// The data the topographic and 3D views build their scenes from, as pure functions: the
// document's 3D set as a grid, its polar fold, the 3D nodes, and the band levels and colours.

// The 3D set: nTheta polar angles θ (degrees, −90 … 90) by nScans azimuths φ (radians, 0 … π),
// values[i · nScans + k] the intensity of scan k at θ_i.
struct ThetaPhiGrid {
    int nTheta = 0;
    int nScans = 0;
    std::vector<float> theta;
    std::vector<float> phi;
    std::vector<float> values;
};

// The document's grid at a resolution (0 Low, 1 Medium, 2 High); none when the document has none
// to give.
std::optional<ThetaPhiGrid> FetchThetaPhiGrid(CTavDoc& document, int resolution);

// With decibels, values of 1 or less become 0 and the others 10·log10 v. Then, when the largest
// value (at least 0) is not 0, every value is scaled to run up to 100. Answers that largest value.
float ScaleToPercent(std::vector<float>& values, bool decibels);

// The polar map: radii (θ from 0° to 90°), angles (0 … 2π) and values[j · angles + k]. The
// second half of the angles looks at the negative half of every scan from the opposite azimuth.
struct PolarBlock {
    std::vector<float> radii;
    std::vector<float> angles;
    std::vector<float> values;
};
PolarBlock FoldPolar(const ThetaPhiGrid& grid);

// Scan 0 and scan N are one diameter run in opposite directions: both get their mean.
void AverageSeam(ThetaPhiGrid& grid);

// The nodes of the 3D surface, one per (θ_i, φ_k) at index i · nScans + k. Rectangular: θ spread
// over the plane, the value as the height; polar: the value as the distance along (θ, φ).
struct SurfaceNodes {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> z;
};
SurfaceNodes BuildSurfaceNodes(const ThetaPhiGrid& grid, bool polar);

// Band levels and colours of the value mappings and the isovalue list.
constexpr int kMaxClipLevels = 64;
constexpr int kBandColorCount = 66;
constexpr int kDecibelLevelCount = 9;

struct BandTable {
    // The map's mapping: values and the colours from band 0 up.
    std::vector<float> mapValues;
    // The legend's mapping; empty when the legend shows the map's mapping.
    std::vector<float> legendValues;
    std::vector<float> isovalues;
    // The map's contour levels in the map's own domain; empty when they are `isovalues`.
    std::vector<float> mapIsovalues;
    std::array<SbColor, kBandColorCount> colors{};
};

SbColor BandColorOf(std::uint32_t colorRef);

// Clip levels (tenths of a percent, highest first) with their colours; none for a count outside
// 1 … 64.
std::optional<BandTable> BuildClipBands(int count, const std::uint16_t* levels, const std::uint32_t* colors);
// The fixed decibel levels 0 … −80 dB over a map scaled to 100 at `maximum` dB.
BandTable BuildDecibelBands(float maximum);
// The polar 3D surface is white: every level's colour, band 0 kept.
void WhitenLevelBands(BandTable& bands);

// The nine default clip levels and their colours.
extern const std::array<std::uint16_t, kDecibelLevelCount> kDefaultClipLevels;
extern const std::array<std::uint32_t, kDecibelLevelCount> kDefaultClipColors;
