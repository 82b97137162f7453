#include "farfield/CrossSection.h"

#include "farfield/AngleConstants.h"
#include "farfield/FarFieldGrid.h"
#include "farfield/GreatCircle.h"
#include "farfield/KeyedValue.h"
#include "farfield/RotateToPole.h"
#include "farfield/SampleGrid.h"

#include <cmath>
#include <limits>

namespace {

using dravenor::KeyedValue;
using dravenor::kPi;
using dravenor::kPoleTolerance;
using dravenor::WorkArray;

// The point count is reported in 16 bits.
constexpr int kMostSamples = std::numeric_limits<unsigned short>::max() / 2;

template <typename T>
T StoredValue(float value);

template <>
float StoredValue<float>(float value)
{
    return value;
}

// Truncated towards zero, within the range of the type.
template <>
short StoredValue<short>(float value)
{
    constexpr float lowest = std::numeric_limits<short>::min();
    constexpr float highest = std::numeric_limits<short>::max();
    return static_cast<short>(std::fmax(lowest, std::fmin(highest, std::trunc(value))));
}

float PolarAngle(const float* axis)
{
    float r = axis[0];
    float polar = axis[1];
    float azimuth = axis[2];
    Dravenor_ChangeSystem(1, 1, 1, &r, &polar, &azimuth);
    return polar;
}

// Once the first axis is at the pole the section's points lie at two azimuths half a turn apart,
// the near half's in [0, pi]. Rounding scatters a half that lies at 0 or pi to both sides of it,
// so each point is put on its half by how far its azimuth is from the near half's, taken at the
// point farthest from the pole, where the azimuth is best defined.
double NearHalfAzimuth(int points, const float* polar, const float* azimuth)
{
    int widest = 0;
    for (int k = 1; k < points; ++k) {
        widest = std::sin(polar[k]) > std::sin(polar[widest]) ? k : widest;
    }
    const double reference = azimuth[widest];
    return reference > kPi ? reference - kPi : reference;
}

// The azimuth moved by whole turns to within half a turn of the reference.
float WithinHalfATurn(float azimuth, double reference)
{
    constexpr double turn = 2.0 * kPi;
    if (azimuth - reference > kPi) {
        return static_cast<float>(azimuth - turn);
    }
    if (reference - azimuth > kPi) {
        return static_cast<float>(azimuth + turn);
    }
    return azimuth;
}

template <typename T>
int ComputeIntersectionData(const float* axis1, const float* axis2, const float* theta,
                            const T* data, unsigned short nTheta, unsigned short nPhi,
                            int nSamples, unsigned short* count, float* angles, T* values,
                            float* planeAzimuth)
{
    if (!axis1 || !axis2 || !dravenor::IsUsableGrid(nPhi, nTheta, theta, data) || !count ||
        !angles || !values || !planeAzimuth || nSamples < 2 || nSamples > kMostSamples) {
        return 0;
    }
    const double zMin = std::cos(static_cast<double>(theta[nTheta - 1]));
    const std::size_t room = 2 * static_cast<std::size_t>(nSamples);
    WorkArray<float> x(room);
    WorkArray<float> y(room);
    WorkArray<float> z(room);
    int points = 0;
    if (!dravenor::SampleGreatCircle(axis1[0], axis1[1], axis1[2], axis2[0], axis2[1], axis2[2],
                                     1.0f, nSamples, zMin, x.data(), y.data(), z.data(), &points)) {
        return 0;
    }
    // x, y, z now hold r, theta, phi.
    Dravenor_ChangeSystem(1, points, 1, x.data(), y.data(), z.data());
    WorkArray<KeyedValue> entries(static_cast<std::size_t>(points));
    for (int k = 0; k < points; ++k) {
        entries[k].value = dravenor::SampleGrid(y[k], z[k], data, theta, nTheta, nPhi);
    }
    if (std::fabs(PolarAngle(axis1)) > kPoleTolerance) {
        Dravenor_ChangeSystem(0, points, 1, x.data(), y.data(), z.data());
        dravenor::RotateToPole(points, 1, x.data(), y.data(), z.data(), axis1);
        Dravenor_ChangeSystem(1, points, 1, x.data(), y.data(), z.data());
    }
    // Points on the far half of the section get negative angles.
    const double nearHalf = NearHalfAzimuth(points, y.data(), z.data());
    for (int k = 0; k < points; ++k) {
        if (std::cos(z[k] - nearHalf) < 0.0) {
            y[k] = -y[k];
            z[k] -= static_cast<float>(kPi);
        }
        entries[k].key = y[k];
    }
    const float lastAzimuth = WithinHalfATurn(z[points - 1], nearHalf);
    dravenor::SortByDescendingKey(entries.data(), entries.size());
    for (int i = 0; i < points; ++i) {
        const KeyedValue& e = entries[points - 1 - i];
        angles[i] = e.key;
        values[i] = StoredValue<T>(e.value);
    }
    *count = static_cast<unsigned short>(points);
    *planeAzimuth = lastAzimuth;
    return 1;
}

} // namespace

int Dravenor_ComputeIntersectionData(const float* axis1, const float* axis2, const float* theta,
                                     const float* data, unsigned short nTheta,
                                     unsigned short nPhi, int nSamples, unsigned short* count,
                                     float* angles, float* values, float* planeAzimuth)
{
    return ComputeIntersectionData(axis1, axis2, theta, data, nTheta, nPhi, nSamples, count,
                                   angles, values, planeAzimuth);
}

int Dravenor_ComputeIntersectionData(const float* axis1, const float* axis2, const float* theta,
                                     const short* data, unsigned short nTheta,
                                     unsigned short nPhi, int nSamples, unsigned short* count,
                                     float* angles, short* values, float* planeAzimuth)
{
    return ComputeIntersectionData(axis1, axis2, theta, data, nTheta, nPhi, nSamples, count,
                                   angles, values, planeAzimuth);
}
