#include "farfield/GreatCircle.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace dravenor {

namespace {

// Collects the points of the circle that lie inside the cap z >= zMin.
class CapPoints {
public:
    CapPoints(double zMin, float* x, float* y, float* z) : zMin_(zMin), x_(x), y_(y), z_(z) {}

    void Add(double px, double py, double pz)
    {
        if (pz >= zMin_) {
            x_[count_] = static_cast<float>(px);
            y_[count_] = static_cast<float>(py);
            z_[count_] = static_cast<float>(pz);
            ++count_;
        }
    }
    int Count() const { return count_; }

private:
    double zMin_;
    float* x_;
    float* y_;
    float* z_;
    int count_ = 0;
};

// The two solutions along the free coordinate u for the sampled coordinate t on the plane
// z = cu * u + ct * t, reported as (t, u, z) pairs, plus solution first.
template <typename Emit>
void InclinedPlaneStep(double t, bool atEdge, double cu, double ct, double radius, Emit&& emit)
{
    const double a = 1.0 + cu * cu;
    const double half = cu * ct * t;
    double disc = half * half - a * ((1.0 + ct * ct) * t * t - radius * radius);
    if (atEdge) {
        disc = 0.0;
    }
    if (disc < 0.0) {
        return;
    }
    const double root = std::sqrt(disc);
    const double plus = (root - half) / a;
    const double minus = (-half - root) / a;
    emit(t, plus, ct * t + cu * plus);
    emit(t, minus, ct * t + cu * minus);
}

} // namespace

bool SampleGreatCircle(float a1x, float a1y, float a1z, float a2x, float a2y, float a2z,
                       float radius, int nSamples, double zMin, float* x, float* y, float* z,
                       int* count)
{
    constexpr float kEpsilon = FLT_EPSILON;
    if (!x || !y || !z || !count || nSamples < 2) {
        return false;
    }
    *count = 0;
    float c = a1z * a2y - a1y * a2z;
    float d = a1x * a2z - a1z * a2x;
    const float w = a1x * a2y - a1y * a2x;
    const bool vertical = !(std::fabs(w) >= kEpsilon);
    if (vertical) {
        // The plane holds the z axis: c * x + d * y = 0. It is only undefined when the axes are
        // parallel (or not numbers).
        if (!(std::fabs(c) >= kEpsilon || std::fabs(d) >= kEpsilon)) {
            return false;
        }
    } else {
        c /= w;
        d /= w;
    }
    const bool alongX = std::fabs(d) >= std::fabs(c);
    const double cd = c;
    const double dd = d;
    const double r = radius;
    double extent = r;
    if (!vertical) {
        const double free = alongX ? dd : cd;
        extent = r * std::sqrt((1.0 + free * free) / (1.0 + cd * cd + dd * dd));
    }

    CapPoints cap(zMin, x, y, z);
    const double step = 2.0 * extent / (nSamples - 1);
    if (!(step > 0.0)) {
        return false; // a circle of no extent would never be stepped across
    }
    for (double t = -extent; t <= extent; t += step) {
        if (vertical) {
            const double px = alongX ? t : -dd * t / cd;
            const double py = alongX ? -cd * t / dd : t;
            const double radicand = r * r - px * px - py * py;
            if (radicand >= 0.0) {
                cap.Add(px, py, std::sqrt(radicand));
                cap.Add(px, py, -std::sqrt(radicand));
            }
        } else if (alongX) {
            InclinedPlaneStep(t, std::fabs(t) == extent, dd, cd, r,
                              [&](double px, double py, double pz) { cap.Add(px, py, pz); });
        } else {
            InclinedPlaneStep(t, std::fabs(t) == extent, cd, dd, r,
                              [&](double py, double px, double pz) { cap.Add(px, py, pz); });
        }
    }
    *count = cap.Count();
    return cap.Count() > 0;
}

} // namespace dravenor
