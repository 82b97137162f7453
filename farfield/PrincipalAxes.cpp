#include "farfield/PrincipalAxes.h"

#include "farfield/EigenSolve.h"
#include "farfield/GridMasses.h"

#include <array>
#include <cmath>

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Second moments of the mass over the directions: the sums of m x x, m y y, m z z, m x y, m y z
// and m x z.
struct SecondMoments {
    double xx = 0.0;
    double yy = 0.0;
    double zz = 0.0;
    double xy = 0.0;
    double yz = 0.0;
    double xz = 0.0;
};

// x and y of a direction are rounded to single precision, as sin and cos theta are.
template <typename T>
DRAVENOR_WIDEST_SIMD
SecondMoments RowMoments(const T* row, const dravenor::GridColumns& columns, unsigned nTheta, double cosPhi,
                         double sinPhi)
{
    const double* const factor = columns.SolidAngleFactors();
    const double* const sinTheta = columns.Sines();
    const double* const cosTheta = columns.Cosines();
    double xx = 0.0;
    double yy = 0.0;
    double zz = 0.0;
    double xy = 0.0;
    double yz = 0.0;
    double xz = 0.0;
#pragma omp simd reduction(+ : xx, yy, zz, xy, yz, xz)
    for (unsigned i = 0; i < nTheta; ++i) {
        const double m = dravenor::PositiveIntensity(row[i]) * factor[i];
        const double x = static_cast<float>(sinTheta[i] * cosPhi);
        const double y = static_cast<float>(sinTheta[i] * sinPhi);
        const double z = cosTheta[i];
        const double mx = m * x;
        const double my = m * y;
        xx += mx * x;
        yy += my * y;
        zz += m * z * z;
        xy += mx * y;
        yz += my * z;
        xz += mx * z;
    }
    return {xx, yy, zz, xy, yz, xz};
}

// Inertia tensor of the intensity taken as mass on the unit sphere; the sums are kept as floats.
template <typename T>
Matrix3 InertiaTensor(unsigned nPhi, unsigned nTheta, const float* theta, const T* data)
{
    const dravenor::GridColumns columns(theta, nTheta);
    SecondMoments sums;
    dravenor::ForEachSummedRow(nPhi, nTheta, data, [&](const T* row, double cosPhi, double sinPhi) {
        const SecondMoments r = RowMoments(row, columns, nTheta, cosPhi, sinPhi);
        sums.xx += r.xx;
        sums.yy += r.yy;
        sums.zz += r.zz;
        sums.xy += r.xy;
        sums.yz += r.yz;
        sums.xz += r.xz;
    });
    const double step = dravenor::AzimuthStep(nPhi);
    const auto f = [step](double sum) { return static_cast<double>(static_cast<float>(sum * step)); };
    const double ixy = -sums.xy;
    const double iyz = -sums.yz;
    const double ixz = -sums.xz;
    return {{{f(sums.yy + sums.zz), f(ixy), f(ixz)},
             {f(ixy), f(sums.xx + sums.zz), f(iyz)},
             {f(ixz), f(iyz), f(sums.xx + sums.yy)}}};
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
