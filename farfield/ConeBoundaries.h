#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace dravenor {

// The boundaries of the power cones, 0.1 degree apart: cone j reaches the points whose cosine of
// the angle from the axis (their key) is at least t_j = cos(j * 0.1 degree), with 0.1 in single
// precision as the cones have always been measured.
class ConeBoundaries {
public:
    static constexpr int kMostCones = 1800;

    // Built once for the process.
    static const ConeBoundaries& Get();

    // The first cone j >= 1 whose boundary the key reaches (key >= t_j), or kMostCones when none
    // does. The key must be a number.
    int ConeOf(float key) const
    {
        // A table on the chord gives a cone at or before the answer; the exact boundary cosines
        // then decide, most often at once.
        const double below = 1.0 - static_cast<double>(key);
        const double chord = std::sqrt(below > 0.0 ? below : 0.0);
        const int bucket = std::min(static_cast<int>(chord * kBucketsPerUnit), kBuckets - 1);
        int j = firstCone_[bucket];
        while (j < kMostCones && key < cosine_[j]) {
            ++j;
        }
        return j;
    }

    // The same cone as ConeOf, found by stepping from cone j: quicker when j lies near the answer,
    // as it does for the next column of a row.
    int ConeFrom(float key, int j) const
    {
        while (j < kMostCones && key < cosine_[j]) {
            ++j;
        }
        while (j > 1 && key >= cosine_[j - 1]) {
            --j;
        }
        return j;
    }

private:
    // Buckets of sqrt(1 - key), which runs from 0 to sqrt(2).
    static constexpr int kBucketsPerUnit = 4096;
    static constexpr int kBuckets = 5794;

    ConeBoundaries();

    std::array<double, kMostCones + 1> cosine_{};
    std::array<std::uint16_t, kBuckets> firstCone_{};
};

} // namespace dravenor
