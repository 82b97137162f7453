/*
 * Checks two steps on far-field profiles: folding a two-sided scan about its peak by averaging
 * mirrored samples, and giving the samples of a one-sided profile a sign that flips at each dark
 * ring. The fold hands out arrays that the library owns until Varnock_ReleaseMemory, while the
 * signs go into an array of the caller's. Expected values come from small synthetic scans and from
 * the Airy pattern, whose zeros are known.
 */
#include "fibre/Varnock.h"

#include "fibre/GaussianBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPeak = 1000.0f;
constexpr float kStep = 0.01f;

class FoldDataTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so no arrays are carried over to the next
    // test.
    void TearDown() override { Varnock_ReleaseMemory(); }

    // 25 distinct powers 100 + i, with kPeak at the given samples, on an even grid of kStep.
    static FarFieldProfile WithPeaksAt(std::vector<int> peaks)
    {
        FarFieldProfile profile;
        for (int i = 0; i < 25; ++i) {
            profile.power.push_back(100.0f + i);
            profile.angle.push_back(i * kStep);
        }
        for (int i : peaks) {
            profile.power[i] = kPeak;
        }
        return profile;
    }
};

TEST_F(FoldDataTest, PairsSamplesAboutTheMiddlePeak)
{
    struct Case {
        const char* name;
        std::vector<int> peaks;
        int lower; // the samples paired at distance 0
        int upper;
        unsigned short count;
    };
    // The pairs stop at the nearer end of the 25 samples, so count is min(lower, 24 - upper) + 1.
    // A peak at 10 gives min(10, 14) + 1 = 11, and one at 23 gives min(23, 1) + 1 = 2. An odd
    // plateau has one middle sample, which is paired with itself.
    const Case cases[] = {
        {"single peak", {10}, 10, 10, 11},
        {"plateau of two", {10, 11}, 10, 11, 11},
        {"plateau of three", {10, 11, 12}, 11, 11, 12},
        {"peak near the start", {2}, 2, 2, 3},
        {"peak near the end", {23}, 23, 23, 2},
    };
    for (const Case& c : cases) {
        const FarFieldProfile profile = WithPeaksAt(c.peaks);
        float* power = nullptr;
        float* angle = nullptr;
        unsigned short count = 0;
        ASSERT_TRUE(Varnock_FoldData(profile.Count(), profile.power.data(), profile.angle.data(), kPeak, power, angle,
                                     count))
            << c.name;
        ASSERT_EQ(count, c.count) << c.name;
        EXPECT_EQ(power[0], kPeak) << c.name;
        // For the plateau at 10 and 11 the centre lies between the samples, so the first distance
        // is half a step, 0.005. In the other cases lower equals upper and the distances start at
        // 0.
        const float centreOffset = (c.upper - c.lower) * kStep / 2.0f;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(power[k], (profile.power[c.lower - k] + profile.power[c.upper + k]) / 2.0f) << c.name << k;
            EXPECT_NEAR(angle[k], k * kStep + centreOffset, 1e-6) << c.name << k;
        }
        // Ends the life of this case's power and angle arrays before the next case folds again.
        Varnock_ReleaseMemory();
    }
}

TEST_F(FoldDataTest, FailsWithoutASampleAtThePeakOrWithBadInput)
{
    const FarFieldProfile profile = WithPeaksAt({10});
    float* power = nullptr;
    float* angle = nullptr;
    unsigned short count = 0;
    // The peak level has to equal a sample: 999 finds none, although the sample of 1000 lies above
    // it.
    EXPECT_FALSE(Varnock_FoldData(profile.Count(), profile.power.data(), profile.angle.data(), 999.0f, power, angle,
                                  count));
    EXPECT_FALSE(Varnock_FoldData(0, profile.power.data(), profile.angle.data(), kPeak, power, angle, count));
    EXPECT_FALSE(Varnock_FoldData(profile.Count(), nullptr, profile.angle.data(), kPeak, power, angle, count));
    EXPECT_FALSE(Varnock_FoldData(profile.Count(), profile.power.data(), nullptr, kPeak, power, angle, count));
    EXPECT_EQ(power, nullptr);
    EXPECT_EQ(count, 0);
}

// Arrays handed out stay valid until the release, even when later calls produce more.
TEST_F(FoldDataTest, HeldArraysSurviveLaterProducingCalls)
{
    const FarFieldProfile first = WithPeaksAt({10});
    const FarFieldProfile second = WithPeaksAt({3});
    float* power1 = nullptr;
    float* angle1 = nullptr;
    float* power2 = nullptr;
    float* angle2 = nullptr;
    unsigned short count1 = 0;
    unsigned short count2 = 0;
    ASSERT_TRUE(Varnock_FoldData(first.Count(), first.power.data(), first.angle.data(), kPeak, power1, angle1,
                                 count1));
    ASSERT_TRUE(Varnock_FoldData(second.Count(), second.power.data(), second.angle.data(), kPeak, power2, angle2,
                                 count2));
    const std::vector<short> sign(count1, 1);
    float* nearField = nullptr;
    unsigned short nearCount = 0;
    ASSERT_TRUE(Varnock_NearField(count1, power1, angle1, sign.data(), 0.1f, 1550.0f, nearField, nearCount));
    // A call that fails, here for its zero wavelength, must leave the held arrays alone too.
    EXPECT_FALSE(Varnock_NearField(count1, power1, angle1, sign.data(), 0.1f, 0.0f, nearField, nearCount));

    // The first fold has 11 pairs, the last of samples 0 and 20: (100 + 120) / 2 = 110. The
    // second, about sample 3, has 4 and ends with samples 0 and 6: 103.
    EXPECT_EQ(power1[count1 - 1], (first.power[0] + first.power[20]) / 2.0f);
    EXPECT_NEAR(angle1[count1 - 1], 10 * kStep, 1e-6);
    EXPECT_EQ(power2[count2 - 1], (second.power[0] + second.power[6]) / 2.0f);
}

std::vector<short> Signs(const std::vector<float>& power, unsigned short minLevel)
{
    // Zero is not an expected sign, so an entry left unwritten fails the comparison.
    std::vector<short> sign(power.size(), 0);
    short* out = sign.data();
    EXPECT_TRUE(Varnock_SignData(static_cast<unsigned short>(power.size()), power.data(), minLevel, 40, out));
    return sign;
}

TEST(SignDataTest, SingleLobeHasNoSignChange)
{
    const FarFieldProfile beam = GaussianBeam(kProfileSamples, kModeFieldRadius, kWavelength);
    // Sample 810 of the 1621 lies at angle 0, so the one-sided profile starts on the axis and has
    // 811 samples.
    const std::vector<float> oneSided(beam.power.begin() + kProfileSamples / 2, beam.power.end());
    EXPECT_EQ(Signs(oneSided, 4), std::vector<short>(oneSided.size(), 1));
}

// Airy far field (2 J1(x) / x)^2, x = 22 sin(theta): the amplitude changes sign at every zero of J1.
TEST(SignDataTest, AiryPatternFlipsAtEachDarkRing)
{
    const double ka = 22.0;
    std::vector<float> power(811);
    for (int i = 0; i < 811; ++i) {
        // The angles run to 810 / 18 = 45 degrees, where x is about 15.56. The next zero of J1
        // after 13.3237 is near 16.47, so four zeros are enough.
        const double x = ka * std::sin(i * kDegree / 18.0);
        // 2 J1(x) / x tends to 1 at x = 0, where the formula itself would divide zero by zero.
        const double amplitude = i == 0 ? 1.0 : 2.0 * j1(x) / x;
        power[i] = static_cast<float>(1e5 * amplitude * amplitude);
    }
    std::vector<short> expected(power.size(), 1);
    short sign = 1;
    for (const double zero : {3.8317, 7.0156, 10.1735, 13.3237}) {
        const int nearest = static_cast<int>(std::lround(std::asin(zero / ka) / kDegree * 18.0));
        sign = static_cast<short>(-sign);
        // Each fill runs to the end and the next zero overwrites its tail. The first zero, at
        // asin(3.8317 / 22) or 10.03 degrees, is nearest sample 181, so the signs are -1 from
        // there until the second zero.
        std::fill(expected.begin() + nearest, expected.end(), sign);
    }
    EXPECT_EQ(Signs(power, 4), expected);
    EXPECT_EQ(Signs(power, 0), std::vector<short>(power.size(), 1)) << "minLevel 0 flattens the log power";
}

TEST(SignDataTest, NullArraysFail)
{
    const std::vector<float> power(10, 1.0f);
    short* noSigns = nullptr;
    std::vector<short> sign(10, 0);
    short* signs = sign.data();
    EXPECT_FALSE(Varnock_SignData(10, power.data(), 4, 40, noSigns));
    EXPECT_FALSE(Varnock_SignData(10, nullptr, 4, 40, signs));
}

} // namespace
