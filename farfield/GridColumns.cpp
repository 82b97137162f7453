/*
 * Fills the per-column quadrature tables from the theta array.
 */
#include "farfield/GridColumns.h"

#include <cmath>

namespace dravenor {

GridColumns::GridColumns(const float* theta, unsigned nTheta)
    : sin_(nTheta), cos_(nTheta), width_(nTheta), factor_(nTheta)
{
    const unsigned last = nTheta - 1;
    for (unsigned i = 0; i < nTheta; ++i) {
        // An edge column stands in for its missing neighbour and gets half an interval: theta 0,
        // 0.1, 0.3 gives widths 0.05, 0.15, 0.1.
        const unsigned before = i > 0 ? i - 1 : 0;
        const unsigned after = i < last ? i + 1 : last;
        width_[i] = std::fabs(static_cast<double>(theta[after]) - theta[before]) / 2.0;
        sin_[i] = static_cast<float>(std::sin(static_cast<double>(theta[i])));
        cos_[i] = static_cast<float>(std::cos(static_cast<double>(theta[i])));
        factor_[i] = static_cast<float>(width_[i] * sin_[i]);
    }
}

} // namespace dravenor
