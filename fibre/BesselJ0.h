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

    double operator()(double x) const { return InTable(x) ? Polynomial(x) : Outside(x); }

    // Whether the table covers x (never for what is not a number).
    static bool InTable(double x) { return (x < 0.0 ? -x : x) < kTableEnd; }

    // The table's polynomial at x, which InTable must hold for, in three steps that a loop over
    // several arguments can take side by side: where x lies, the polynomial's leading
    // coefficient, then one Horner step for each lower degree.
    struct Place {
        int interval;
        double offset;
    };
    static Place PlaceOf(double x)
    {
        const double distance = x < 0.0 ? -x : x;
        const int interval = static_cast<int>(distance * kPerUnit);
        return {interval, distance - Centre(interval)};
    }
    double Leading(const Place& p) const { return coefficients_[p.interval][kDegree]; }
    double HornerStep(double value, const Place& p, int k) const
    {
        return value * p.offset + coefficients_[p.interval][k];
    }
    double Polynomial(double x) const
    {
        const Place p = PlaceOf(x);
        double value = Leading(p);
        for (int k = kDegree - 1; k >= 0; --k) {
            value = HornerStep(value, p, k);
        }
        return value;
    }

    static constexpr int kDegree = 10;

private:
    static constexpr int kPerUnit = 2;
    static constexpr int kIntervals = static_cast<int>(kTableEnd) * kPerUnit;

    BesselJ0();
    static double Centre(int interval) { return (interval + 0.5) / kPerUnit; }
    static double Outside(double x);

    std::array<std::array<double, kDegree + 1>, kIntervals> coefficients_{};
};
