#pragma once

#include <vector>

// Sorted contour levels and the bands between them: band 0 lies below levels[0], band b
// (1 ≤ b ≤ levels.size()) from levels[b − 1] up to the next level.
class ContourBands {
public:
    // `levels` are sorted and repeated values merged here.
    explicit ContourBands(std::vector<float> levels);

    int bandOf(float value) const;
    int bandCount() const { return static_cast<int>(levels_.size()) + 1; }
    const std::vector<float>& levels() const { return levels_; }

private:
    std::vector<float> levels_;
};
