#include "farfield/RotateToPole.h"

#include "farfield/AngleConstants.h"

#include <cmath>
#include <cstddef>

namespace dravenor {

namespace {

struct RotationMatrix {
    double r[3][3];
};

// Rotation by alpha about the horizontal unit vector (ux, uy, 0), from its quaternion.
RotationMatrix QuaternionRotation(double alpha, double ux, double uy)
{
    const double w = std::cos(alpha / 2.0);
    const double qx = std::sin(alpha / 2.0) * ux;
    const double qy = std::sin(alpha / 2.0) * uy;
    const double qz = 0.0;
    RotationMatrix m{};
    m.r[0][0] = w * w + qx * qx - qy * qy - qz * qz;
    m.r[0][1] = 2.0 * (qx * qy - w * qz);
    m.r[0][2] = 2.0 * (qx * qz + w * qy);
    m.r[1][0] = 2.0 * (qx * qy + w * qz);
    m.r[1][1] = w * w - qx * qx + qy * qy - qz * qz;
    m.r[1][2] = 2.0 * (qy * qz - w * qx);
    m.r[2][0] = 2.0 * (qx * qz - w * qy);
    m.r[2][1] = 2.0 * (qy * qz + w * qx);
    m.r[2][2] = w * w - qx * qx - qy * qy + qz * qz;
    return m;
}
} // namespace

void RotateToPole(int count, int step, float* x, float* y, float* z, const float* axis)
{
    if (count <= 0 || step <= 0 || !x || !y || !z || !axis) {
        return;
    }
    const double vx = axis[0];
    const double vy = axis[1];
    const double vz = axis[2];
    const double rho = std::sqrt(static_cast<double>(static_cast<float>(vx * vx)) +
                                 static_cast<double>(static_cast<float>(vy * vy)));
    const double length = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(length > 0.0)) {
        return;
    }
    // The arc sine alone gives at most a quarter turn; an axis below the equator needs the
    // supplementary angle to reach the pole.
    const double tilt = std::asin(std::fmin(rho / length, 1.0));
    const double alpha = vz >= 0.0 ? tilt : kPi - tilt;
    // Straight down, any horizontal turning axis serves.
    const double ux = rho > 0.0 ? -vy / rho : 1.0;
    const double uy = rho > 0.0 ? vx / rho : 0.0;
    const RotationMatrix m = QuaternionRotation(alpha, ux, uy);

    const std::size_t points = static_cast<std::size_t>(count) * static_cast<std::size_t>(step);
    for (std::size_t k = 0; k < points; ++k) {
        const double px = x[k];
        const double py = y[k];
        const double pz = z[k];
        x[k] = static_cast<float>(m.r[0][0] * px + m.r[1][0] * py + m.r[2][0] * pz);
        y[k] = static_cast<float>(m.r[0][1] * px + m.r[1][1] * py + m.r[2][1] * pz);
        z[k] = static_cast<float>(m.r[0][2] * px + m.r[1][2] * py + m.r[2][2] * pz);
    }
}

} // namespace dravenor
