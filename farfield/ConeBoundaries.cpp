#include "farfield/ConeBoundaries.h"

namespace dravenor {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr float kConeStepDegrees = 0.1f;
} // namespace

const ConeBoundaries& ConeBoundaries::Get()
{
    static const ConeBoundaries boundaries;
    return boundaries;
}

ConeBoundaries::ConeBoundaries()
{
    for (int j = 0; j <= kMostCones; ++j) {
        cosine_[j] = std::cos(j * static_cast<double>(kConeStepDegrees) * kRadiansPerDegree);
    }
    // Every key of bucket b lies below the largest key of bucket b - 1, so the first cone that key
    // reaches is where the search may start without passing the answer.
    int j = 1;
    for (int b = 0; b < kBuckets; ++b) {
        const double chord = b > 0 ? (b - 1) / static_cast<double>(kBucketsPerUnit) : 0.0;
        const double largestKey = 1.0 - chord * chord;
        while (j < kMostCones && largestKey < cosine_[j]) {
            ++j;
        }
        firstCone_[b] = static_cast<std::uint16_t>(j);
    }
}

} // namespace dravenor
