/*
 * Turns diametral scans into radial rows, converts points between Cartesian and spherical form,
 * finds the mean direction of a grid's intensity and turns two vectors within their plane. The
 * float and short overloads forward to shared templates, so both sample types follow the same
 * arithmetic. For the centroid, the column tables are built once from theta, each summed row is
 * reduced over theta, and the row sums are then combined with the row's azimuth and divided by the
 * total mass.
 */
#include "farfield/FarFieldGrid.h"

#include "farfield/AngleConstants.h"
#include "farfield/GridMasses.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

template <typename T>
int FlipData(int nPts, int nScans, const float* theta, const float* phi, const T* data, int nOut,
             int nPhiOut, float* thetaOut, float* phiOut, T* dataOut)
{
    const int centre = nPts / 2;
    // An even scan has no centre sample: its halves would run one sample past the scan.
    const bool sizesMatch = nPts >= 3 && nPts % 2 == 1 && nScans >= 1 && nOut == centre + 1 &&
                            static_cast<long long>(nPhiOut) == 2LL * nScans - 1;
    // Every check precedes the first write, so a return of 0 leaves the outputs untouched. The
    // doubled scan count is compared in 64 bits because it could overflow an int.
    if (!sizesMatch || !theta || !phi || !data || !thetaOut || !phiOut || !dataOut) {
        return 0;
    }
    for (int i = 0; i < nOut; ++i) {
        thetaOut[i] = theta[centre + i];
    }
    for (int k = 0; k + 1 < nScans; ++k) {
        phiOut[k] = phi[k];
    }
    for (int k = 0; k < nScans; ++k) {
        phiOut[nScans - 1 + k] = static_cast<float>(static_cast<double>(phi[k]) + dravenor::kPi);
    }
    // Points at the centre sample of scan k, not at its start, so the copies below can reach to
    // either side.
    const auto scan = [&](int k) { return data + static_cast<std::size_t>(k) * nPts + centre; };
    const auto row = [&](int j) { return dataOut + static_cast<std::size_t>(j) * nOut; };
    for (int k = 0; k + 1 < nScans; ++k) {
        std::copy_n(scan(k), nOut, row(k));
    }
    // The half before the centre is read backwards so that each row starts at the pole: with nPts
    // = 5, samples 0, 1, 2 are written as 2, 1, 0.
    for (int m = 0; m < nScans; ++m) {
        std::reverse_copy(scan(m) - (nOut - 1), scan(m) + 1, row(nScans - 1 + m));
    }
    return 1;
}

// Mass-weighted sums of one row against the column tables: its mass, and its mass times sin and
// times cos theta.
struct RowMass {
    double mass = 0.0;
    double timesSin = 0.0;
    double timesCos = 0.0;
};

// The azimuth is constant along a row, so its sine, cosine and step stay out of this loop and are
// left to the caller.
template <typename T>
DRAVENOR_WIDEST_SIMD
RowMass ReduceRow(const T* row, const dravenor::GridColumns& columns, unsigned nTheta)
{
    const double* const factor = columns.SolidAngleFactors();
    const double* const sinTheta = columns.Sines();
    const double* const cosTheta = columns.Cosines();
    // Separate locals, because an OpenMP reduction takes whole variables and not struct members.
    double mass = 0.0;
    double timesSin = 0.0;
    double timesCos = 0.0;
#pragma omp simd reduction(+ : mass, timesSin, timesCos)
    for (unsigned i = 0; i < nTheta; ++i) {
        const double m = dravenor::PositiveIntensity(row[i]) * factor[i];
        mass += m;
        timesSin += m * sinTheta[i];
        timesCos += m * cosTheta[i];
    }
    return {mass, timesSin, timesCos};
}

template <typename T>
int ComputeCentroidPosition(unsigned short nPhi, unsigned short nTheta, const float* theta,
                            const T* data, float* out)
{
    if (!dravenor::IsUsableGrid(nPhi, nTheta, theta, data) || !out) {
        return 0;
    }
    const dravenor::GridColumns columns(theta, nTheta);
    double sx = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    double s = 0.0;
    dravenor::ForEachSummedRow(nPhi, nTheta, data, [&](const T* row, double cosPhi, double sinPhi) {
        const RowMass r = ReduceRow(row, columns, nTheta);
        sx += r.timesSin * cosPhi;
        sy += r.timesSin * sinPhi;
        sz += r.timesCos;
        s += r.mass;
    });
    const double step = dravenor::AzimuthStep(nPhi);
    // The step would cancel in the quotients below, but the threshold is meant for the full mass,
    // so it is applied here first.
    s *= step;
    // Also keeps the divisions away from zero; a grid whose mass is positive but below this limit
    // gives 0 too.
    if (std::fabs(s) < 1e-10) {
        return 0;
    }
    // The mean gets shorter as the directions spread: equal masses along x and z give (0.5, 0,
    // 0.5), of length about 0.71.
    out[0] = static_cast<float>(sx * step / s);
    out[1] = static_cast<float>(sy * step / s);
    out[2] = static_cast<float>(sz * step / s);
    return 1;
}

} // namespace

int Dravenor_FlipData(int nPts, int nScans, const float* theta, const float* phi,
                      const float* data, int nOut, int nPhiOut, float* thetaOut, float* phiOut,
                      float* dataOut)
{
    return FlipData(nPts, nScans, theta, phi, data, nOut, nPhiOut, thetaOut, phiOut, dataOut);
}

int Dravenor_FlipData(int nPts, int nScans, const float* theta, const float* phi,
                      const short* data, int nOut, int nPhiOut, float* thetaOut, float* phiOut,
                      short* dataOut)
{
    return FlipData(nPts, nScans, theta, phi, data, nOut, nPhiOut, thetaOut, phiOut, dataOut);
}

void Dravenor_ChangeSystem(int toSpherical, int width, int height, float* a, float* b, float* c)
{
    if (width <= 0 || height <= 0 || !a || !b || !c) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t k = 0; k < count; ++k) {
        // All three inputs are read before any is overwritten, since the results go into the same
        // arrays.
        const double u = a[k];
        const double v = b[k];
        const double w = c[k];
        if (toSpherical != 0) {
            a[k] = static_cast<float>(std::sqrt(u * u + v * v + w * w));
            b[k] = static_cast<float>(std::atan2(std::sqrt(u * u + v * v), w));
            float phi = static_cast<float>(std::atan2(v, u));
            // atan2 gives -pi to pi, so the lower half is moved up a turn: (0, -1, 0) has -pi/2,
            // stored as 3pi/2.
            if (phi < 0.0f) {
                phi += dravenor::kTwoPi;
            }
            c[k] = phi;
        } else {
            a[k] = static_cast<float>(u * std::sin(v) * std::cos(w));
            b[k] = static_cast<float>(u * std::sin(v) * std::sin(w));
            c[k] = static_cast<float>(u * std::cos(v));
        }
    }
}

int Dravenor_ComputeCentroidPosition(unsigned short nPhi, unsigned short nTheta,
                                     const float* theta, const float* data, float* out)
{
    return ComputeCentroidPosition(nPhi, nTheta, theta, data, out);
}

int Dravenor_ComputeCentroidPosition(unsigned short nPhi, unsigned short nTheta,
                                     const float* theta, const short* data, float* out)
{
    return ComputeCentroidPosition(nPhi, nTheta, theta, data, out);
}

// A quarter turn makes a the old b and b the old a negated. Lengths and the right angle are kept
// only when a and b are perpendicular and equally long.
void Dravenor_RotateVectors(float* a, float* b, float angle)
{
    if (!a || !b) {
        return;
    }
    const double s = std::sin(static_cast<double>(angle));
    const double c = std::cos(static_cast<double>(angle));
    for (int k = 0; k < 3; ++k) {
        // The new b needs the old a, so both are saved first.
        const double ak = a[k];
        const double bk = b[k];
        a[k] = static_cast<float>(c * ak + s * bk);
        b[k] = static_cast<float>(c * bk - s * ak);
    }
}
