/*
 * Computes the diameter as wavelength / pi times the square root of 2 N / D, where N and D are
 * trapezoid sums over the chosen samples. Both sums are built in one pass and share their common
 * factor.
 */
#include "fibre/Varnock.h"

#include "fibre/AngleConstants.h"
#include "fibre/TrapezoidWeight.h"

#include <cmath>
#include <limits>

namespace {

struct PetermannIntegrals {
    double numerator = 0.0;   // integral of P cos(theta) sin(theta)
    double denominator = 0.0; // integral of P cos(theta) sin^3(theta)
};

PetermannIntegrals IntegrateFarField(const float* power, const float* angle, float threshold, int first, int last,
                                     float angleOffset)
{
    PetermannIntegrals sums;
    for (int k = first; k <= last; ++k) {
        // Written as a negation so that a NaN power is skipped too. Skipping leaves the
        // neighbours' weights unchanged, as these depend on the angles alone.
        if (!(power[k] >= threshold)) {
            continue;
        }
        const double offset = static_cast<double>(angle[k]) - angleOffset;
        // The absolute value lets both sides of the centre add up instead of cancelling.
        const double s = std::fabs(std::sin(offset));
        const double term = power[k] * TrapezoidWeight(angle, first, last, k) * std::cos(offset) * s;
        sums.numerator += term;
        sums.denominator += term * s * s;
    }
    return sums;
}

} // namespace

bool Varnock_ComputeMFD(unsigned short n, const float* power, const float* angle, unsigned short minLevel,
                        unsigned short first, unsigned short last, float angleOffset, float wavelength, float& mfd)
{
    mfd = 0.0f;
    // The range must lie inside the arrays and hold at least two samples for the end weights.
    if (power == nullptr || angle == nullptr || first >= last || last >= n) {
        return false;
    }
    const PetermannIntegrals sums =
        IntegrateFarField(power, angle, static_cast<float>(minLevel), first, last, angleOffset);
    // Also catches a range in which no sample reaches the threshold, where both sums stay 0.
    if (std::fabs(sums.denominator) < std::numeric_limits<double>::epsilon()) {
        return false;
    }
    // The factor 0.001 turns nanometres into micrometres: a root of 20 at 1550 nm gives about
    // 9.87.
    mfd = static_cast<float>(std::sqrt(2.0 * sums.numerator / sums.denominator) * (1.0 / kPi) * wavelength * 0.001);
    return true;
}
