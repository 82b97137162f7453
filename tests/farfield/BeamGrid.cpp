/*
 * Builds synthetic far-field grids for tests by sampling an intensity function over directions on
 * a sphere. MakeGrid evaluates any function at each azimuth and theta, and EllipticalBeam supplies
 * a Gaussian spot. MakeMeasuredGrid combines the two and adds seeded noise and, if asked, NaN
 * samples. Angles are in radians.
 */
#include "BeamGrid.h"

#include <cmath>
#include <limits>
#include <random>

namespace farfield_test {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr float kTwoPiFloat = 6.2831855f;
} // namespace

double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Needs a vector of non-zero length; a zero vector gives NaN components.
Vec3 Normalised(const Vec3& v)
{
    const double n = std::sqrt(Dot(v, v));
    return {v.x / n, v.y / n, v.z / n};
}

Vec3 Direction(double theta, double phi)
{
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

// Using atan2 on the cross and dot products stays accurate near 0 and pi, where acos loses digits,
// and the lengths of the vectors cancel out.
double AngleBetween(const Vec3& a, const Vec3& b)
{
    return std::atan2(std::sqrt(Dot(Cross(a, b), Cross(a, b))), Dot(a, b));
}

std::vector<float> SystemThetaTable(unsigned nTheta)
{
    std::vector<float> theta(nTheta);
    for (unsigned i = 0; i < nTheta; ++i) {
        // 3240 steps make up 180 degrees, so index 1620 is pi / 2.
        theta[i] = static_cast<float>(i / 3240.0 * kPi);
    }
    return theta;
}

double BeamGrid::Azimuth(unsigned j) const
{
    // Dividing by nPhi - 1 makes the last column repeat the direction of the first, one full turn
    // later; 201 columns are 1.8 degrees apart. nPhi must be at least 2.
    return j * static_cast<double>(kTwoPiFloat) / (nPhi - 1);
}

Vec3 BeamGrid::PointDirection(unsigned j, unsigned i) const
{
    return Direction(theta[i], Azimuth(j));
}

BeamGrid MakeGrid(unsigned nPhi, std::vector<float> theta,
                  const std::function<double(const Vec3&)>& intensity)
{
    BeamGrid grid;
    grid.nPhi = static_cast<unsigned short>(nPhi);
    // The size is read before the vector is moved away.
    grid.nTheta = static_cast<unsigned short>(theta.size());
    grid.theta = std::move(theta);
    grid.data.resize(static_cast<std::size_t>(grid.nPhi) * grid.nTheta);
    for (unsigned j = 0; j < grid.nPhi; ++j) {
        for (unsigned i = 0; i < grid.nTheta; ++i) {
            grid.At(j, i) = static_cast<float>(intensity(grid.PointDirection(j, i)));
        }
    }
    return grid;
}

double EllipticalBeam::operator()(const Vec3& p) const
{
    // Without this test the direction opposite the axis would also project to u = v = 0 and get
    // the full 255.
    if (Dot(p, axis) <= 0.0) {
        return 0.0;
    }
    const double u = Dot(p, e1) / a;
    const double v = Dot(p, e2) / b;
    // a and b are the half-widths at which intensity falls to 1/e² of the peak: u = 1, v = 0 gives
    // about 34.5.
    return 255.0 * std::exp(-2.0 * (u * u + v * v));
}

EllipticalBeam MakeEllipticalBeam(double tilt, double azimuth, double orientation, double a,
                                  double b)
{
    const Vec3 axis = Direction(tilt, azimuth);
    // Adding pi / 2 to the tilt gives a unit vector perpendicular to the axis, which also works at
    // the pole.
    const Vec3 meridian = Direction(tilt + kPi / 2.0, azimuth);
    const Vec3 across = Cross(axis, meridian);
    const double c = std::cos(orientation);
    const double s = std::sin(orientation);
    const Vec3 e1{c * meridian.x + s * across.x, c * meridian.y + s * across.y,
                  c * meridian.z + s * across.z};
    return {axis, e1, Cross(axis, e1), a, b};
}

BeamGrid MakeMeasuredGrid(const MeasuredBeam& measured, unsigned seed)
{
    const EllipticalBeam beam = MakeEllipticalBeam(measured.tilt, measured.azimuth, 0.3, 0.2, 0.12);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(measured.noiseLow, measured.noiseHigh);
    BeamGrid grid =
        MakeGrid(measured.nPhi, SystemThetaTable(), [&](const Vec3& p) { return beam(p) + noise(random); });
    if (measured.notANumberEvery > 0) {
        // Starts at sample 0, so a spacing of 997 marks 0, 997, 1994 and so on; a spacing of 0
        // would never advance.
        for (std::size_t k = 0; k < grid.data.size(); k += measured.notANumberEvery) {
            grid.data[k] = std::numeric_limits<float>::quiet_NaN();
        }
    }
    return grid;
}

// The third tilt, 0.9, is about 51.6 degrees. The last entry's noise from -3 to 3 drives samples
// far from the spot below zero.
const MeasuredBeam kMeasuredBeams[4] = {
    {"BenchmarkBeam", 0.1, 0.7, 401, 0.0, 2.0, 0},
    {"CentredOnThePole", 0.0, 0.0, 201, 0.0, 2.0, 0},
    {"TiltedPast45Degrees", 0.9, 2.5, 201, 0.0, 2.0, 0},
    {"NotANumberAndNegativeSamples", 0.3, 4.0, 201, -3.0, 3.0, 997},
};

} // namespace farfield_test
