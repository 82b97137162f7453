#pragma once

#include "document/FloatShelf.h"

#include <memory>

// The far-field grid of a 3D set as the far-field library takes it: 2N + 1 radial scans of 1621
// points from the pole outwards, stored scan after scan, with their polar and azimuth tables.
class RadialGrid {
public:
    static constexpr int kRadialPoints = 1621;

    // From the N + 1 diametral profiles of 3241 points held one after the other in set, scan k at
    // azimuth k * pi / N, with the profiles' theta table (radians). Ends the process with "Not
    // enough memory" when the arrays cannot be had.
    RadialGrid(const float* set, int n, const float* profileTheta);

    unsigned short ScanCount() const { return static_cast<unsigned short>(nPhi_); }
    const float* Theta() const { return theta_.get(); }
    const float* Phi() const { return phi_.get(); }
    const float* Data() const { return data_.get(); }

private:
    int nPhi_;
    std::unique_ptr<float[]> theta_;
    std::unique_ptr<float[]> phi_;
    FloatShelf::Array data_;
};
