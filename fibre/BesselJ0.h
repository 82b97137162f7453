#pragma once

#include <array>

// The Bessel function J0 of the near-field transform, from a table of local polynomials: on each
// interval of width 0.5 up to kTableEnd a Taylor polynomial about the interval's centre, within
// 1e-14 of the C library's j0; beyond it, and for what is not a number, the C library's j0.
class BesselJ0 {
public:
    static constexpr double kTableEnd = 256.0;

    // Built once for the process.
    static const BesselJ0& Get();

    double operator()(double x) const
    {
        const double distance = x < 0.0 ? -x : x;
        if (!(distance < kTableEnd)) {
            return Outside(x);
        }
        const int interval = static_cast<int>(distance * kPerUnit);
        const double t = distance - Centre(interval);
        const double* const c = coefficients_[interval].data();
        double value = c[kDegree];
        for (int k = kDegree - 1; k >= 0; --k) {
            value = value * t + c[k];
        }
        return value;
    }

private:
    static constexpr int kPerUnit = 2;
    static constexpr int kDegree = 10;
    static constexpr int kIntervals = static_cast<int>(kTableEnd) * kPerUnit;

    BesselJ0();
    static double Centre(int interval) { return (interval + 0.5) / kPerUnit; }
    static double Outside(double x);

    std::array<std::array<double, kDegree + 1>, kIntervals> coefficients_{};
};
