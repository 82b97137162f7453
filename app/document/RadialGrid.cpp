#include "document/RadialGrid.h"

#include "document/AngleConstants.h"
#include "document/BrimlowDoc.h"
#include "document/FatalAllocation.h"
#include "farfield/Dravenor.h"

RadialGrid::RadialGrid(const float* set, int n, const float* profileTheta)
    : nPhi_(2 * n + 1),
      theta_(ZeroedOrFatal<float>(kRadialPoints)),
      phi_(ZeroedOrFatal<float>(nPhi_)),
      data_(ZeroedOrFatal<float>(static_cast<std::size_t>(nPhi_) * kRadialPoints))
{
    const std::unique_ptr<float[]> scanPhi = ZeroedOrFatal<float>(n + 1);
    for (int k = 0; k <= n; ++k) {
        scanPhi[k] = static_cast<float>(k * kPi / n);
    }
    // The sizes always match, so the conversion cannot refuse.
    Dravenor_FlipData(CBrimlow32Doc::kProfilePoints, n + 1, profileTheta, scanPhi.get(), set, kRadialPoints, nPhi_,
                      theta_.get(), phi_.get(), data_.get());
}
