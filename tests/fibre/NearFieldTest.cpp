#include "fibre/Varnock.h"

#include "fibre/GaussianBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kRadialStep = 0.1f; // micrometres

class NearFieldTest : public ::testing::Test {
protected:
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
    EXPECT_LT(nearField[nearCount - 1], 1e-4f * nearField[0]);
    EXPECT_GE(nearField[nearCount - 2], 1e-4f * nearField[0]);

    // Cutting the tail at 1e-4 of the peak loses about 2e-4 of the area.
    const float area = Varnock_ComputeEffArea(nearCount, nearField, kRadialStep);
    EXPECT_NEAR(area, kPi * w * w, 5e-4 * kPi * w * w);
}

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
    EXPECT_NEAR(Varnock_ComputeEffArea(11, constant.data(), 0.1f), kPi * 0.01 * 100.0, 1e-5);
}

TEST(ComputeEffAreaTest, DegenerateProfilesGiveZero)
{
    const std::vector<float> one{3.0f};
    const std::vector<float> zero(5, 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(1, one.data(), 0.1f), 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(5, nullptr, 0.1f), 0.0f);
    EXPECT_EQ(Varnock_ComputeEffArea(5, zero.data(), 0.1f), 0.0f);
}

} // namespace
