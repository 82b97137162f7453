#include "farfield/PrincipalAxes.h"

#include "farfield/EigenSolve.h"
#include "farfield/GridMasses.h"

#include <array>
#include <cmath>

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Inertia tensor of the intensity taken as mass on the unit sphere; the sums are kept as floats.
template <typename T>
Matrix3 InertiaTensor(unsigned nPhi, unsigned nTheta, const float* theta, const T* data)
{
    double xx = 0.0;
    double yy = 0.0;
    double zz = 0.0;
    double xy = 0.0;
    double yz = 0.0;
    double xz = 0.0;
    dravenor::ForEachSampleMass(nPhi, nTheta, theta, data, [&](const dravenor::SampleMass& p) {
        const double x = static_cast<float>(p.sinTheta * p.cosPhi);
        const double y = static_cast<float>(p.sinTheta * p.sinPhi);
        const double z = p.cosTheta;
        xx += p.mass * (y * y + z * z);
        yy += p.mass * (x * x + z * z);
        zz += p.mass * (x * x + y * y);
        xy -= p.mass * x * y;
        yz -= p.mass * y * z;
        xz -= p.mass * x * z;
    });
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    return {{{f(xx), f(xy), f(xz)}, {f(xy), f(yy), f(yz)}, {f(xz), f(yz), f(zz)}}};
}

double SquaredDistance(const Matrix3& z, int k, const std::array<double, 3>& c, double sign)
{
    double d = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double diff = z[i][k] - sign * c[i];
        d += diff * diff;
    }
    return d;
}

// Writes column k of z divided by its length; a column without a finite length is left as it is.
void WriteUnitVector(const Matrix3& z, int k, float* out)
{
    const double length = std::sqrt(z[0][k] * z[0][k] + z[1][k] * z[1][k] + z[2][k] * z[2][k]);
    const double divisor = std::isfinite(length) && length > 0.0 ? length : 1.0;
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<float>(z[i][k] / divisor);
    }
}

template <typename T>
void FindTwoAxis(unsigned short nTheta, unsigned short nPhi, const float* theta, const T* data,
                 float cx, float cy, float cz, float* major, float* minor)
{
    if (!dravenor::IsUsableGrid(nPhi, nTheta, theta, data) || !major || !minor) {
        return;
    }
    Matrix3 a = InertiaTensor(nPhi, nTheta, theta, data);
    Matrix3 z{};
    std::array<double*, 3> aRows{a[0].data(), a[1].data(), a[2].data()};
    std::array<double*, 3> zRows{z[0].data(), z[1].data(), z[2].data()};
    std::array<double, 3> wr{};
    std::array<double, 3> wi{};
    std::array<int, 3> iterations{};
    // A failure leaves the vectors as far as they were computed, which is all there is to give.
    dravenor::EigenSolve(1, 1, 1, 3, aRows.data(), zRows.data(), wr.data(), wi.data(),
                         iterations.data());

    // The solver fixes each vector's sign by its largest component, so the beam axis may point
    // away from the centroid: the distance is taken to the nearer of its two directions.
    const std::array<double, 3> c{cx, cy, cz};
    int dropped = 0;
    double nearest = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::fmin(SquaredDistance(z, k, c, 1.0), SquaredDistance(z, k, c, -1.0));
        if (k == 0 || d < nearest) {
            nearest = d;
            dropped = k;
        }
    }
    const int first = dropped == 0 ? 1 : 0;
    const int second = dropped == 2 ? 1 : 2;
    WriteUnitVector(z, first, major);
    WriteUnitVector(z, second, minor);
}

} // namespace

void Dravenor_FindTwoAxis(unsigned short nTheta, unsigned short nPhi, const float* theta,
                          const float* data, float cx, float cy, float cz, float* major,
                          float* minor)
{
    FindTwoAxis(nTheta, nPhi, theta, data, cx, cy, cz, major, minor);
}

void Dravenor_FindTwoAxis(unsigned short nTheta, unsigned short nPhi, const float* theta,
                          const short* data, float cx, float cy, float cz, float* major,
                          float* minor)
{
    FindTwoAxis(nTheta, nPhi, theta, data, cx, cy, cz, major, minor);
}
