/*
 * Solves the mode equation once in the constructor and tabulates the resulting far field, so that
 * FarField only interpolates. The constructor's order matters: NearField needs u_ and w_,
 * Transform needs the sampled radii and products, and ComputedFarField needs onAxis_. Lengths are
 * in micrometres, with the wavelength converted from nanometres on entry.
 */
#include "StepIndexFibre.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRadialSteps = 1500;
constexpr double kOuterRadiusInCores = 6.0;
constexpr int kTableSteps = 3600;

// u J1(u)/J0(u) - w K1(w)/K0(w) with w = sqrt(V² - u²): zero at the mode's u.
double Mismatch(double u, double v)
{
    const double w = std::sqrt(v * v - u * u);
    return u * std::cyl_bessel_j(1.0, u) / std::cyl_bessel_j(0.0, u) -
           w * std::cyl_bessel_k(1.0, w) / std::cyl_bessel_k(0.0, w);
}

// The fundamental mode's u lies below the first zero of J0 and below V.
double SolveU(double v)
{
    double lo = 1e-6;
    // The margin keeps the bracket off J0(u) = 0 and w = 0, where Mismatch is not finite. For V =
    // 2.36 the upper end lies just below V; for V = 3, just below 2.405.
    double hi = std::fmin(v, 2.404825557695773) - 1e-9;
    for (int i = 0; i < 200; ++i) {
        // Mismatch is negative near u = 0 and positive near the upper end, so a negative value
        // raises lo.
        const double mid = 0.5 * (lo + hi);
        (Mismatch(mid, v) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

StepIndexFibre::StepIndexFibre(double coreRadiusUm, double numericalAperture, double wavelengthNm)
    : a_(coreRadiusUm), lambda_(wavelengthNm * 1e-3), v_(2.0 * kPi * coreRadiusUm * numericalAperture / lambda_)
{
    u_ = SolveU(v_);
    w_ = std::sqrt(v_ * v_ - u_ * u_);
    const double step = kOuterRadiusInCores * a_ / kRadialSteps;
    for (int i = 0; i <= kRadialSteps; ++i) {
        const double r = i * step;
        radii_.push_back(r);
        fieldTimesRadius_.push_back(NearField(r) * r);
    }
    onAxis_ = Transform(0.0);
    for (int i = 0; i <= kTableSteps; ++i) {
        table_.push_back(ComputedFarField(i * (kPi / 2.0) / kTableSteps));
    }
}

double StepIndexFibre::NearField(double r) const
{
    if (r <= a_) {
        return std::cyl_bessel_j(0.0, u_ * r / a_);
    }
    // The leading ratio makes both branches equal J0(u_) at r = a_.
    return std::cyl_bessel_j(0.0, u_) / std::cyl_bessel_k(0.0, w_) * std::cyl_bessel_k(0.0, w_ * r / a_);
}

double StepIndexFibre::Transform(double q) const
{
    // Trapezoidal sum without the constant factor 2π, which would cancel when ComputedFarField
    // divides by onAxis_.
    double sum = 0.0;
    for (std::size_t i = 1; i < radii_.size(); ++i) {
        const double left = fieldTimesRadius_[i - 1] * std::cyl_bessel_j(0.0, 2.0 * kPi * q * radii_[i - 1]);
        const double right = fieldTimesRadius_[i] * std::cyl_bessel_j(0.0, 2.0 * kPi * q * radii_[i]);
        sum += 0.5 * (left + right) * (radii_[i] - radii_[i - 1]);
    }
    return sum;
}

double StepIndexFibre::FarField(double theta) const
{
    const double position = std::fmin(std::fmax(theta, 0.0), kPi / 2.0) / (kPi / 2.0) * kTableSteps;
    // The cap keeps below + 1 inside the table: at π/2, position is 3600, below 3599 and fraction
    // 1, which gives the last entry.
    const auto below = static_cast<std::size_t>(std::fmin(position, kTableSteps - 1));
    const double fraction = position - static_cast<double>(below);
    return table_[below] * (1.0 - fraction) + table_[below + 1] * fraction;
}

double StepIndexFibre::ComputedFarField(double theta) const
{
    const double amplitude = Transform(std::sin(theta) / lambda_) / onAxis_;
    // The obliquity of the far field, cos θ, keeps the tails finite at ±90°.
    return amplitude * amplitude * std::cos(theta) * std::cos(theta);
}
