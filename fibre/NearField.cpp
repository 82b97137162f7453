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

// A term loop built twice, for AVX2 and for the baseline, the processor choosing at load time
// (neither may contract into fused multiply-adds, so both give the same bits). Clang and
// ThreadSanitizer builds keep the baseline only.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define VARNOCK_WIDEST_SIMD
#else
#define VARNOCK_WIDEST_SIMD __attribute__((target_clones("avx2", "default")))
#endif

// Radii whose sums run side by side.
constexpr int kBlock = 8;
using BlockValues = double[kBlock];

// Adds J0(frequency r) amplitude to the field of each radius of the block, every argument within
// the table.
VARNOCK_WIDEST_SIMD
void AddTableTerms(const BesselJ0& besselJ0, double frequency, double amplitude, const BlockValues& radius,
                   BlockValues& field)
{
    BesselJ0::Place place[kBlock];
    BlockValues value;
    for (int b = 0; b < kBlock; ++b) {
        place[b] = BesselJ0::PlaceOf(frequency * radius[b]);
        value[b] = besselJ0.Leading(place[b]);
    }
    for (int k = BesselJ0::kDegree - 1; k >= 0; --k) {
        for (int b = 0; b < kBlock; ++b) {
            value[b] = besselJ0.HornerStep(value[b], place[b], k);
        }
    }
    for (int b = 0; b < kBlock; ++b) {
        field[b] += value[b] * amplitude;
    }
}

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

    // The fields at the radii (first + b) step of the block. Each radius keeps a sum of its own
    // over the same terms in the same order as alone: the block only puts kBlock sums under way
    // at once.
    void FieldsAt(int first, double step, BlockValues& field) const
    {
        const BesselJ0& besselJ0 = BesselJ0::Get();
        BlockValues radius;
        for (int b = 0; b < kBlock; ++b) {
            radius[b] = (first + b) * step;
            field[b] = 0.0;
        }
        for (std::size_t j = 0; j < frequency_.size(); ++j) {
            // The radii grow along the block: the last one has the largest argument.
            if (BesselJ0::InTable(frequency_[j] * radius[kBlock - 1])) {
                AddTableTerms(besselJ0, frequency_[j], amplitude_[j], radius, field);
                continue;
            }
            for (int b = 0; b < kBlock; ++b) {
                field[b] += besselJ0(frequency_[j] * radius[b]) * amplitude_[j];
            }
        }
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
    BlockValues field;
    for (int first = 0; first < kMaxRadii; first += kBlock) {
        sum.FieldsAt(first, step, field);
        for (int b = 0; b < kBlock && first + b < kMaxRadii; ++b) {
            const double value = field[b] * field[b];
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
