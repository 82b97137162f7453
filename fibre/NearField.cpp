#include "fibre/Varnock.h"

#include "fibre/AngleConstants.h"
#include "fibre/BesselJ0.h"
#include "fibre/FailOnOutOfMemory.h"
#include "fibre/ResultSlots.h"
#include "fibre/TrapezoidWeight.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kMaxRadii = 65535;
constexpr double kStopFraction = 1e-4;

// E(r) = sum over j of J0(k_j r) a_j, with the far-field terms that do not depend on r gathered.
class HankelSum {
public:
    HankelSum(int n, const float* power, const float* angle, const short* sign, double wavelength)
        : frequency_(n), amplitude_(n)
    {
        for (int j = 0; j < n; ++j) {
            frequency_[j] = 2.0 * kPi * std::sin(angle[j]) / wavelength;
            amplitude_[j] = std::sqrt(power[j]) * std::sin(2.0 * angle[j]) * sign[j] *
                            TrapezoidWeight(angle, 0, n - 1, j);
        }
    }

    double FieldAt(double radius) const
    {
        const BesselJ0& besselJ0 = BesselJ0::Get();
        double field = 0.0;
        for (std::size_t j = 0; j < frequency_.size(); ++j) {
            field += besselJ0(frequency_[j] * radius) * amplitude_[j];
        }
        return field;
    }

private:
    std::vector<double> frequency_;
    std::vector<double> amplitude_;
};

// Fills intensity radius by radius until it falls below kStopFraction of the maximum so far.
// False when that never happens within kMaxRadii radii; a non-finite intensity can never fall,
// so it fails at once.
bool TransformUntilFallen(const HankelSum& sum, float dr, std::vector<float>& intensity)
{
    const double step = static_cast<float>(dr * 1000.0f); // nanometres
    double maximum = 0.0;
    for (int i = 0; i < kMaxRadii; ++i) {
        const double field = sum.FieldAt(i * step);
        const double value = field * field;
        if (!std::isfinite(value)) {
            return false;
        }
        if (value > maximum) {
            maximum = value;
        }
        intensity.push_back(static_cast<float>(value));
        if (value < kStopFraction * maximum) {
            return true;
        }
    }
    return false;
}

bool Transform(int n, const float* power, const float* angle, const short* sign, float dr, float wavelength,
               float*& nearField, unsigned short& count)
{
    std::vector<float> intensity;
    if (!TransformUntilFallen(HankelSum(n, power, angle, sign, wavelength), dr, intensity)) {
        return false;
    }
    ResultSlots& slots = HeldResults();
    slots.Reserve();
    count = static_cast<unsigned short>(intensity.size());
    nearField = slots.Hold(ResultSlots::kValues, std::move(intensity));
    return true;
}

} // namespace

bool Varnock_NearField(unsigned short n, const float* power, const float* angle, const short* sign, float dr,
                       float wavelength, float*& nearField, unsigned short& count)
{
    nearField = nullptr;
    count = 0;
    if (power == nullptr || angle == nullptr || sign == nullptr || n < 2 ||
        std::fabs(wavelength) < std::numeric_limits<float>::min()) {
        return false;
    }
    return FailOnOutOfMemory([&] { return Transform(n, power, angle, sign, dr, wavelength, nearField, count); });
}
