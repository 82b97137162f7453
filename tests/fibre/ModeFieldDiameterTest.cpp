/*
 * Checks the mode field diameter against closed forms for Gaussian profiles and against sums
 * worked out on five samples. The diameter is sqrt(2 N / D) / pi times the wavelength, where N and
 * D are trapezoid sums over the angle of P cos sin and P cos sin^3. A wavelength in nanometres
 * gives a diameter in micrometres. Each call also passes the lowest power to count, an inclusive
 * sample range and an angle offset. The refused calls return false and set the diameter to 0.
 */
#include "fibre/Varnock.h"

#include "fibre/GaussianBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Integrates over the whole profile. The last index is inclusive, hence Count() - 1, and the start
// value of -1 keeps an unwritten result from passing as 0. The ok pointer may be left null when
// the return value does not matter.
float Mfd(const FarFieldProfile& profile, unsigned short minLevel, float wavelength, bool* ok = nullptr)
{
    float mfd = -1.0f;
    const bool result = Varnock_ComputeMFD(profile.Count(), profile.power.data(), profile.angle.data(), minLevel, 0,
                                           static_cast<unsigned short>(profile.Count() - 1), 0.0f, wavelength, mfd);
    if (ok != nullptr) {
        *ok = result;
    }
    return mfd;
}

TEST(ComputeMfdTest, GaussianBeamGivesTwiceItsModeFieldRadius)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    // Exact for this far field; the trapezoid rule at 1/18 degree and float input leave about 2e-5.
    EXPECT_NEAR(Mfd(beam, 0, kWavelength), 2.0 * kModeFieldRadius, 1e-4 * 2.0 * kModeFieldRadius);
}

TEST(ComputeMfdTest, GaussianInAngleFollowsTheGaussianBeamRelation)
{
    for (const double theta0Degrees : {2.0, 5.0, 10.0}) {
        const double theta0 = theta0Degrees * kDegree;
        const FarFieldProfile profile = Sampled(
            kProfileSamples, [&](double theta) { return 255.0 * std::exp(-2.0 * theta * theta / (theta0 * theta0)); });
        // The factor 1e-3 turns nanometres into micrometres. At 2 degrees theta0 is 0.0349 and the
        // diameter about 28.27 micrometres; at 10 degrees it is about 5.65.
        const double expected = 2.0 * kWavelength * 1e-3 / (kPi * theta0);
        // The relation takes sin(theta) for theta; that shifts the diameter by about theta0^2 / 3.
        EXPECT_NEAR(Mfd(profile, 0, kWavelength), expected, expected * theta0 * theta0 / 2.0) << theta0Degrees;
    }
}

TEST(ComputeMfdTest, NothingAtOrAboveMinLevelFailsWithZero)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    bool ok = true;
    // The beam peaks at 255, so a level of 256 leaves no sample to integrate.
    EXPECT_EQ(Mfd(beam, 256, kWavelength, &ok), 0.0f);
    EXPECT_FALSE(ok);
}

TEST(ComputeMfdTest, ZeroWavelengthGivesZero)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    EXPECT_EQ(Mfd(beam, 0, 0.0f), 0.0f);
}

// Samples 1 ... 3 of uneven angles: the ends take half their one interval (0.05 and 0.1), the
// middle half of both (0.15); samples outside the range and below minLevel add nothing.
TEST(ComputeMfdTest, TrapezoidEndWeightsAndMinLevel)
{
    const std::vector<float> angle{0.0f, 0.1f, 0.2f, 0.4f, 0.5f};
    const std::vector<float> power{50.0f, 1.0f, 2.0f, 3.0f, 50.0f};
    const double weight[] = {0.0, 0.05, 0.15, 0.1, 0.0};
    struct Case {
        unsigned short minLevel;
        int firstCounted;
    };
    // A sample at the level still counts: level 2 drops the power of 1 and keeps the 2. The sample
    // at index 2 keeps its weight of 0.15 and does not become an end with half an interval, since
    // the weights follow the range and not the level.
    for (const Case c : {Case{0, 1}, Case{2, 2}}) {
        double numerator = 0.0;
        double denominator = 0.0;
        for (int k = c.firstCounted; k <= 3; ++k) {
            const double s = std::sin(static_cast<double>(angle[k]));
            numerator += power[k] * weight[k] * std::cos(static_cast<double>(angle[k])) * s;
            denominator += power[k] * weight[k] * std::cos(static_cast<double>(angle[k])) * s * s * s;
        }
        // The wavelength is 1000 nanometres, and 0.001 converts the result to micrometres.
        const double expected = std::sqrt(2.0 * numerator / denominator) / kPi * 1000.0 * 0.001;
        float mfd = 0.0f;
        ASSERT_TRUE(Varnock_ComputeMFD(5, power.data(), angle.data(), c.minLevel, 1, 3, 0.0f, 1000.0f, mfd));
        EXPECT_NEAR(mfd, expected, 1e-6 * expected) << c.minLevel;
    }
}

TEST(ComputeMfdTest, AngleOffsetCentresTheIntegral)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    FarFieldProfile shifted = beam;
    for (float& theta : shifted.angle) {
        // The offset is taken off each angle, so a profile moved by 0.1 and given an offset of 0.1
        // must match the centred one. The sines would otherwise be measured from the wrong axis.
        theta += 0.1f;
    }
    float centred = 0.0f;
    float offset = 0.0f;
    ASSERT_TRUE(Varnock_ComputeMFD(beam.Count(), beam.power.data(), beam.angle.data(), 0, 0, 1620, 0.0f, 1550.0f,
                                   centred));
    ASSERT_TRUE(Varnock_ComputeMFD(shifted.Count(), shifted.power.data(), shifted.angle.data(), 0, 0, 1620, 0.1f,
                                   1550.0f, offset));
    EXPECT_NEAR(offset, centred, 1e-3 * centred);
}

TEST(ComputeMfdTest, BadInputFailsWithoutReadingOutside)
{
    const std::vector<float> power{1.0f, 2.0f, 1.0f};
    const std::vector<float> angle{-0.1f, 0.0f, 0.1f};
    struct Case {
        const char* name;
        unsigned short n;
        const float* power;
        const float* angle;
        unsigned short first;
        unsigned short last;
    };
    // Indices run from 0 to n - 1, so with three samples a last index of 3 is already outside. A
    // range needs at least one interval, which is why first equal to last is refused.
    const Case cases[] = {
        {"null power", 3, nullptr, angle.data(), 0, 2},
        {"null angle", 3, power.data(), nullptr, 0, 2},
        {"first equals last", 3, power.data(), angle.data(), 2, 2},
        {"first after last", 3, power.data(), angle.data(), 2, 1},
        {"last beyond the arrays", 3, power.data(), angle.data(), 1, 3},
        {"n below 2", 1, power.data(), angle.data(), 0, 1},
    };
    for (const Case& c : cases) {
        // Starts at 7 so that the 0 must have been written by the failing call.
        float mfd = 7.0f;
        EXPECT_FALSE(Varnock_ComputeMFD(c.n, c.power, c.angle, 0, c.first, c.last, 0.0f, 1550.0f, mfd)) << c.name;
        EXPECT_EQ(mfd, 0.0f) << c.name;
    }
}

} // namespace
