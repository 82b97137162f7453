/*
 * Compares the shared Bessel object with the C library's j0 at random arguments and around each
 * multiple of 0.5 up to the table's end, and requires NaN to stay NaN.
 */
#include "fibre/BesselJ0.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Everywhere the near-field transform reaches, and past the table into the library's own j0.
TEST(BesselJ0, WithinE12OfTheLibraryBessel)
{
    const BesselJ0& besselJ0 = BesselJ0::Get();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> argument(-300.0, 300.0);
    double worst = 0.0;
    for (int k = 0; k < 200000; ++k) {
        const double x = argument(random);
        worst = std::max(worst, std::fabs(besselJ0(x) - j0(x)));
    }
    for (int k = 0; k <= 2 * static_cast<int>(BesselJ0::kTableEnd); ++k) {
        // nextafter gives the double just below k / 2, so both sides are tried.
        for (const double x : {k / 2.0, std::nextafter(k / 2.0, -1.0), k / 2.0 + 0.25}) {
            worst = std::max(worst, std::fabs(besselJ0(x) - j0(x)));
        }
    }
    EXPECT_LT(worst, 1e-12);
    EXPECT_TRUE(std::isnan(besselJ0(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
