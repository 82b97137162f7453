#include "fibre/BesselJ0.h"

#include <cmath>

const BesselJ0& BesselJ0::Get()
{
    static const BesselJ0 table;
    return table;
}

// The Taylor coefficients c_k of J0 about x0 follow from Bessel's equation
// x y'' + y' + x y = 0 written about x0:
// x0 (k+1)(k+2) c_(k+2) = -((k+1)^2 c_(k+1) + x0 c_k + c_(k-1)), with c_0 = J0(x0), c_1 = -J1(x0).
BesselJ0::BesselJ0()
{
    for (int interval = 0; interval < kIntervals; ++interval) {
        const double x0 = Centre(interval);
        auto& c = coefficients_[interval];
        c[0] = j0(x0);
        c[1] = -j1(x0);
        for (int k = 0; k + 2 <= kDegree; ++k) {
            const double before = k > 0 ? c[k - 1] : 0.0;
            c[k + 2] = -((k + 1.0) * (k + 1.0) * c[k + 1] + x0 * c[k] + before) / (x0 * (k + 1.0) * (k + 2.0));
        }
    }
}

double BesselJ0::Outside(double x)
{
    return j0(x);
}
