#include "fibre/Varnock.h"

#include <cmath>
#include <limits>

float Varnock_ComputeEffArea(unsigned short n, const float* intensity, float dr)
{
    if (intensity == nullptr || n < 2) {
        return 0.0f;
    }
    // Trapezoid sums of I r dr and I^2 r dr in units of dr: sample 0 has r = 0, the last half weight.
    const int m = n - 1;
    double power = 0.5 * m * intensity[m];
    double powerSquared = 0.5 * m * static_cast<double>(intensity[m]) * intensity[m];
    for (int i = 1; i < m; ++i) {
        power += static_cast<double>(i) * intensity[i];
        powerSquared += static_cast<double>(i) * intensity[i] * intensity[i];
    }
    if (std::fabs(powerSquared) < std::numeric_limits<float>::epsilon()) {
        return 0.0f;
    }
    constexpr float kTwoPi = 6.2831855f;
    return static_cast<float>(kTwoPi * static_cast<double>(dr) * dr * power * power / powerSquared);
}
