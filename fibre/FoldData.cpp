/*
 * Folds a two-sided profile onto one side by averaging samples equally far from the centre, which
 * is the middle of the samples exactly equal to peak. The fold walks outwards from that centre and
 * stops when either side runs out. The two results move into the library's held slots, and the
 * caller receives pointers to them. On failure the output parameters keep their old values.
 */
#include "fibre/Varnock.h"

#include "fibre/FailOnOutOfMemory.h"
#include "fibre/ResultSlots.h"

#include <cmath>
#include <vector>

namespace {

std::vector<int> IndicesEqualTo(const float* power, int n, float peak)
{
    std::vector<int> indices;
    for (int i = 0; i < n; ++i) {
        if (power[i] == peak) {
            indices.push_back(i);
        }
    }
    return indices;
}

// The two samples paired at distance k from the centre: c - k and c + k for an odd number of
// peak samples, c - k and c + 1 + k for an even number (the centre lies between c and c + 1).
struct FoldCentre {
    int lower;
    int upper;
    double angle;
};

FoldCentre CentreOf(const std::vector<int>& peaks, const float* angle)
{
    // The lower middle entry: peaks 4, 5, 6 give c = 5, while peaks 4, 5 give c = 4.
    const int c = peaks[(peaks.size() - 1) / 2];
    if (peaks.size() % 2 == 1) {
        return {c, c, angle[c]};
    }
    // An even count always has a later peak after c, so c + 1 is still inside the arrays.
    return {c, c + 1, (static_cast<double>(angle[c]) + angle[c + 1]) / 2.0};
}

bool Fold(int n, const float* power, const float* angle, float peak, float*& foldedPower, float*& foldedAngle,
          unsigned short& foldedCount)
{
    const std::vector<int> peaks = IndicesEqualTo(power, n, peak);
    if (peaks.empty()) {
        return false;
    }
    const FoldCentre centre = CentreOf(peaks, angle);
    // The shorter side limits the pairs, so n / 2 + 1 entries suffice: n = 5 with centre 2 gives 3
    // pairs.
    std::vector<float> values(n / 2 + 1, 0.0f);
    std::vector<float> angles(n / 2 + 1, 0.0f);
    int pairs = 0;
    for (; centre.lower - pairs >= 0 && centre.upper + pairs < n; ++pairs) {
        const int below = centre.lower - pairs;
        const int above = centre.upper + pairs;
        values[pairs] = (power[below] + power[above]) / 2.0f;
        // Averaging both distances evens out unequal angle steps on the two sides.
        angles[pairs] = static_cast<float>(
            (std::fabs(angle[below] - centre.angle) + std::fabs(angle[above] - centre.angle)) / 2.0);
    }
    values.resize(pairs);
    values.shrink_to_fit();
    angles.resize(pairs);
    angles.shrink_to_fit();

    ResultSlots& slots = HeldResults();
    // Reserve may throw and so must come before the Hold calls and the first output.
    slots.Reserve();
    foldedPower = slots.Hold(ResultSlots::kValues, std::move(values));
    foldedAngle = slots.Hold(ResultSlots::kAngles, std::move(angles));
    foldedCount = static_cast<unsigned short>(pairs);
    return true;
}

} // namespace

bool Varnock_FoldData(unsigned short n, const float* power, const float* angle, float peak, float*& foldedPower,
                      float*& foldedAngle, unsigned short& foldedCount)
{
    if (n == 0 || power == nullptr || angle == nullptr) {
        return false;
    }
    return FailOnOutOfMemory(
        [&] { return Fold(n, power, angle, peak, foldedPower, foldedAngle, foldedCount); });
}
