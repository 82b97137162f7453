/*
 * Turns the diametral scans of a 3D set into radial ones. The constructor sizes the tables and the
 * data block, builds the azimuth of each input scan, and lets Dravenor_FlipData fill all three
 * arrays.
 */
#include "document/RadialGrid.h"

#include "document/AngleConstants.h"
#include "document/BrimlowDoc.h"
#include "document/FatalAllocation.h"
#include "farfield/Dravenor.h"

// nPhi_ is declared first in the class, so it is set before the arrays sized from it.
RadialGrid::RadialGrid(const float* set, int n, const float* profileTheta)
    : nPhi_(2 * n + 1),
      theta_(ArrayOrFatal<float>(kRadialPoints, ArrayStart::uninitialised)),
      phi_(ArrayOrFatal<float>(nPhi_, ArrayStart::uninitialised)),
      data_(FloatShelf::Take(static_cast<std::size_t>(nPhi_) * kRadialPoints, ArrayStart::uninitialised))
{
    // Both ends, 0 and pi, are included: n = 10 gives 11 azimuths 18 degrees apart and 21 radial
    // scans.
    const std::unique_ptr<float[]> scanPhi = ArrayOrFatal<float>(n + 1, ArrayStart::uninitialised);
    for (int k = 0; k <= n; ++k) {
        scanPhi[k] = static_cast<float>(k * kPi / n);
    }
    // The sizes always match, so the conversion cannot refuse, and it writes every element.
    Dravenor_FlipData(CBrimlow32Doc::kProfilePoints, n + 1, profileTheta, scanPhi.get(), set, kRadialPoints, nPhi_,
                      theta_.get(), phi_.get(), data_.get());
}
