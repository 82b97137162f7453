/*
 * Checks the in-place rotation that carries a given axis onto +z, for axes of either hemisphere
 * and of any length. The second test fixes the turn about z, by where the old pole lands.
 */
#include "farfield/RotateToPole.h"

#include <gtest/gtest.h>

#include <cmath>

using dravenor::RotateToPole;

namespace {

constexpr double kPi = 3.141592653589793;

TEST(RotateToPole, CarriesTheAxisOntoThePoleFromEitherHemisphere)
{
    const float axes[][3] = {{0.3f, 0.4f, 0.8f},  {-0.9f, 0.1f, 0.2f}, {0.0f, 2.0f, 0.0f},
                             {0.5f, -0.2f, -0.7f}, {0.01f, 0.0f, -1.0f}, {0.0f, 0.0f, -3.0f}};
    for (const auto& axis : axes) {
        const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        // Point 0 is the axis scaled to unit length and must land on (0, 0, 1). Point 1, (0.6, 0,
        // 0.8), need only stay a unit vector.
        float x[2] = {static_cast<float>(axis[0] / length), 0.6f};
        float y[2] = {static_cast<float>(axis[1] / length), 0.0f};
        float z[2] = {static_cast<float>(axis[2] / length), 0.8f};
        RotateToPole(1, 2, x, y, z, axis);
        EXPECT_NEAR(0.0, x[0], 1e-6);
        EXPECT_NEAR(0.0, y[0], 1e-6);
        EXPECT_NEAR(1.0, z[0], 1e-6);
        EXPECT_NEAR(1.0, x[1] * x[1] + y[1] * y[1] + z[1] * z[1], 1e-6) << "a rotation keeps lengths";
    }
}

TEST(RotateToPole, ThePoleGoesOppositeTheAxisAzimuth)
{
    const double tilt = 0.3;
    const double azimuth = 1.1;
    const float axis[3] = {static_cast<float>(std::sin(tilt) * std::cos(azimuth)),
                           static_cast<float>(std::sin(tilt) * std::sin(azimuth)),
                           static_cast<float>(std::cos(tilt))};
    float x = 0, y = 0, z = 1;
    RotateToPole(1, 1, &x, &y, &z, axis);
    EXPECT_NEAR(tilt, std::acos(z), 1e-6);
    // atan2 returns at most pi, so the expected 4.2416 comes back as -2.0416 and needs 2 pi added.
    EXPECT_NEAR(azimuth + kPi, std::atan2(y, x) + 2 * kPi, 1e-5);
}

} // namespace
