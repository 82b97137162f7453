/*
 * Tests the transform from a one-sided, signed far field to the near-field intensity over radius,
 * and the effective area computed from it. The first test runs the whole chain, in which fold,
 * sign, transform and area each need the result of the step before. Others compare the transform
 * with a direct sum or give it input that it must refuse. Folded and near-field arrays belong to
 * the library until Varnock_ReleaseMemory, so their pointers must not be used after that call.
 */
#include "fibre/Varnock.h"

#include "fibre/GaussianBeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kRadialStep = 0.1f; // micrometres

class NearFieldTest : public ::testing::Test {
protected:
    // Also runs after a failed ASSERT, which returns from the test body at once.
    void TearDown() override { Varnock_ReleaseMemory(); }
};

// The effective-area chain on a Gaussian beam: fold, sign, near field, effective area.
TEST_F(NearFieldTest, GaussianBeamGivesGaussianNearFieldAndItsArea)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    float* power = nullptr;
    float* angle = nullptr;
    unsigned short count = 0;
    ASSERT_TRUE(Varnock_FoldData(beam.Count(), beam.power.data(), beam.angle.data(), 255.0f, power, angle, count));
    // The middle sample is paired with itself, so 1621 samples fold into 810 + 1 = 811.
    ASSERT_EQ(count, kProfileSamples / 2 + 1);
    std::vector<short> sign(count, 0);
    short* signs = sign.data();
    ASSERT_TRUE(Varnock_SignData(count, power, 4, 40, signs));

    float stale = 0.0f;
    float* nearField = &stale; // whatever the caller leaves here is not the library's to grow
    unsigned short nearCount = 0;
    ASSERT_TRUE(Varnock_NearField(count, power, angle, sign.data(), kRadialStep, kWavelength, nearField, nearCount));
    ASSERT_NE(nearField, &stale);

    // Radius i is i * 0.1 um; the transform stops at the first radius 40 dB down.
    const double w = kModeFieldRadius;
    for (int i = 0; i < nearCount; ++i) {
        const double r = i * 0.1;
        EXPECT_NEAR(nearField[i] / nearField[0], std::exp(-2.0 * r * r / (w * w)), 1e-4) << i;
    }
    // The value that ends the transform is kept as the last one, and the one before it is still
    // above the limit. For this Gaussian the limit is crossed near 11.16 micrometres, so the last
    // radius is 11.2, index 112.
    EXPECT_LT(nearField[nearCount - 1], 1e-4f * nearField[0]);
    EXPECT_GE(nearField[nearCount - 2], 1e-4f * nearField[0]);

    // Cutting the tail at 1e-4 of the peak loses about 2e-4 of the area.
    const float area = Varnock_ComputeEffArea(nearCount, nearField, kRadialStep);
    EXPECT_NEAR(area, kPi * w * w, 5e-4 * kPi * w * w);
}

// The transform radius by radius with the C library's j0, until 40 dB down.
std::vector<double> ReferenceNearField(const FarFieldProfile& p, const std::vector<short>& sign, double wavelength)
{
    const int n = p.Count();
    std::vector<double> intensity;
    double maximum = 0.0;
    // 65535 is the largest count an unsigned short can return.
    for (int i = 0; i < 65535; ++i) {
        // Radius and wavelength are both in nanometres, so the Bessel argument has no unit.
        const double r = i * static_cast<double>(kRadialStep * 1000.0f);
        double field = 0.0;
        for (int j = 0; j < n; ++j) {
            // Trapezoid weight: half the distance between the two neighbours. Clamping the indices
            // leaves the end samples half of their one interval, so angles 0, 0.1, 0.2 get 0.05,
            // 0.1, 0.05.
            const double w = (static_cast<double>(p.angle[std::min(j + 1, n - 1)]) - p.angle[std::max(j - 1, 0)]) / 2;
            // Power is an intensity, so its root is the amplitude and sign restores what squaring
            // lost. The results are compared without normalising, so constant factors matter here
            // too.
            field += j0(2 * kPi * r * std::sin(p.angle[j]) / wavelength) * std::sqrt(p.power[j]) *
                     std::sin(2.0 * p.angle[j]) * sign[j] * w;
        }
        // Stored before the test for the end, so that the value that stops the loop is included,
        // as in the library's count.
        intensity.push_back(field * field);
        maximum = std::max(maximum, field * field);
        if (field * field < 1e-4 * maximum) {
            break;
        }
    }
    return intensity;
}

// The one-sided profiles of a Gaussian beam, of a beam with a ring of opposite sign, and of a wide
// core at a short wavelength, whose Bessel arguments run far beyond a few hundred.
TEST_F(NearFieldTest, MatchesTheTransformWithTheLibraryBessel)
{
    struct Case {
        const char* name;
        FarFieldProfile profile;
        double wavelength;
        double ringAngle; // the amplitude changes sign beyond it; 0 for none
    };
    // Drops the 810 samples before the axis from both arrays, so that the profile starts at angle
    // 0 with 811 samples.
    const auto oneSided = [](double radius, double wavelength) {
        FarFieldProfile beam = GaussianBeam(kProfileSamples, radius, wavelength);
        beam.power.erase(beam.power.begin(), beam.power.begin() + kProfileSamples / 2);
        beam.angle.erase(beam.angle.begin(), beam.angle.begin() + kProfileSamples / 2);
        return beam;
    };
    Case cases[] = {
        {"gaussian", oneSided(kModeFieldRadius, kWavelength), kWavelength, 0.0},
        {"ring of opposite sign", oneSided(3.0, 1310.0), 1310.0, 0.12},
        {"wide core, short wavelength", oneSided(25.0, 400.0), 400.0, 0.0},
    };
    for (Case& c : cases) {
        std::vector<short> sign(c.profile.Count(), 1);
        for (std::size_t j = 0; j < sign.size(); ++j) {
            // Beyond the ring angle the Gaussian is weak. Raising the power 30 times, about 5.5
            // times in amplitude, gives the part with opposite sign a real share in the sum.
            if (c.ringAngle > 0.0 && c.profile.angle[j] > c.ringAngle) {
                sign[j] = -1;
                c.profile.power[j] *= 30.0f;
            }
        }
        // Has to follow the changes to power and sign, so that both transforms see the same input.
        const std::vector<double> reference = ReferenceNearField(c.profile, sign, c.wavelength);
        float* nearField = nullptr;
        unsigned short count = 0;
        ASSERT_TRUE(Varnock_NearField(c.profile.Count(), c.profile.power.data(), c.profile.angle.data(), sign.data(),
                                      kRadialStep, static_cast<float>(c.wavelength), nearField, count))
            << c.name;
        // Equal sizes mean that both stopped at the same radius, and they keep the loop below
        // inside both arrays.
        ASSERT_EQ(reference.size(), count) << c.name;
        const double peak = *std::max_element(reference.begin(), reference.end());
        for (int i = 0; i < count; ++i) {
            // The first term allows for small differences relative to the peak, the second for
            // rounding each result to float.
            ASSERT_NEAR(reference[i], nearField[i], 1e-9 * peak + 1e-7 * reference[i]) << c.name << ", radius " << i;
        }
        Varnock_ReleaseMemory();
    }
}

// With zero field everywhere, the test for 40 dB down compares 0 < 0 and is never met, so no
// radius ends the profile.
TEST_F(NearFieldTest, ZeroFarFieldNeverFallsAndFails)
{
    const std::vector<float> power{0.0f, 0.0f, 0.0f};
    const std::vector<float> angle{0.0f, 0.1f, 0.2f};
    const std::vector<short> sign{1, 1, 1};
    float* nearField = nullptr;
    unsigned short count = 7;
    EXPECT_FALSE(Varnock_NearField(3, power.data(), angle.data(), sign.data(), kRadialStep, 1550.0f, nearField, count));
    EXPECT_EQ(nearField, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(NearFieldTest, BadInputFailsWithNoArray)
{
    const std::vector<float> power{4.0f, 1.0f};
    const std::vector<float> negative{-4.0f, -1.0f};
    const std::vector<float> angle{0.0f, 0.1f};
    const std::vector<short> sign{1, 1};
    struct Case {
        const char* name;
        unsigned short n;
        const float* power;
        const float* angle;
        const short* sign;
        float wavelength;
    };
    // A negative power has no real amplitude, and a single sample has no interval to integrate
    // over. Count starts at 7 in each case to show that the failing call clears it.
    const Case cases[] = {
        {"zero wavelength", 2, power.data(), angle.data(), sign.data(), 0.0f},
        {"n below 2", 1, power.data(), angle.data(), sign.data(), 1550.0f},
        {"null power", 2, nullptr, angle.data(), sign.data(), 1550.0f},
        {"null angle", 2, power.data(), nullptr, sign.data(), 1550.0f},
        {"null sign", 2, power.data(), angle.data(), nullptr, 1550.0f},
        {"negative power", 2, negative.data(), angle.data(), sign.data(), 1550.0f},
    };
    for (const Case& c : cases) {
        float* nearField = nullptr;
        unsigned short count = 7;
        EXPECT_FALSE(Varnock_NearField(c.n, c.power, c.angle, c.sign, kRadialStep, c.wavelength, nearField, count))
            << c.name;
        EXPECT_EQ(nearField, nullptr) << c.name;
        EXPECT_EQ(count, 0) << c.name;
    }
}

TEST(ComputeEffAreaTest, ConstantProfileGivesPiDrSquaredMSquared)
{
    const std::vector<float> constant(11, 2.0f);
    // Eleven samples 0.1 apart reach a radius of 1.0, so the result is the area of that disc, pi.
    // The level of 2 cancels out.
    EXPECT_NEAR(Varnock_ComputeEffArea(11, constant.data(), 0.1f), kPi * 0.01 * 100.0, 1e-5);
}

// One sample covers no radius, and an all-zero profile has no power to divide by; both must give 0
// and not NaN.
TEST(ComputeEffAreaTest, DegenerateProfilesGiveZero)
{
    const std::vector<float> one{3.0f};
    const std::vector<float> zero(5, 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(1, one.data(), 0.1f), 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(5, nullptr, 0.1f), 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(5, zero.data(), 0.1f), 0.0f);
}

} // namespace
