/*
 * Checks the sampling of the circle in which a plane through the origin, spanned by two vectors,
 * cuts a sphere. Sample sizes the buffers and calls SampleGreatCircle with radius 1. The tests
 * then verify the geometry of the points, the exact step positions against SampledSteps, and the
 * inputs for which nothing is kept.
 */
#include "farfield/GreatCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using dravenor::SampleGreatCircle;

namespace {

struct Circle {
    bool kept = false;
    int count = -1;
    std::vector<float> x, y, z;
};

Circle Sample(const float a1[3], const float a2[3], int nSamples, double zMin)
{
    Circle c;
    // Each step can give two points, one on either side of the circle.
    c.x.assign(2 * nSamples, 0.f);
    c.y.assign(2 * nSamples, 0.f);
    c.z.assign(2 * nSamples, 0.f);
    c.kept = SampleGreatCircle(a1[0], a1[1], a1[2], a2[0], a2[1], a2[2], 1.0f, nSamples, zMin,
                               c.x.data(), c.y.data(), c.z.data(), &c.count);
    return c;
}

TEST(SampleGreatCircle, PointsLieOnTheCircleInThePlaneAndInsideTheCap)
{
    const float planes[][2][3] = {
        {{0.3f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.2f}},    // inclined, sampled along x
        {{1.0f, 0.2f, 0.3f}, {0.1f, 0.4f, 1.0f}},    // inclined, sampled along y
        {{0.0f, 0.0f, 1.0f}, {0.6f, 0.8f, 0.0f}},    // vertical
        {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},    // vertical plane y = 0
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},    // vertical plane x = 0
    };
    for (const auto& plane : planes) {
        const float* a1 = plane[0];
        const float* a2 = plane[1];
        // Normal of the plane. The input vectors are not all of unit length, so the check below
        // divides by nn to get a true distance.
        const double n[3] = {a1[1] * a2[2] - a1[2] * a2[1], a1[2] * a2[0] - a1[0] * a2[2],
                             a1[0] * a2[1] - a1[1] * a2[0]};
        const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const Circle c = Sample(a1, a2, 401, -0.1);
        ASSERT_TRUE(c.kept);
        ASSERT_GT(c.count, 200);
        for (int k = 0; k < c.count; ++k) {
            EXPECT_NEAR(1.0, c.x[k] * c.x[k] + c.y[k] * c.y[k] + c.z[k] * c.z[k], 1e-5);
            EXPECT_NEAR(0.0, (n[0] * c.x[k] + n[1] * c.y[k] + n[2] * c.z[k]) / nn, 1e-5);
            EXPECT_GE(c.z[k], -0.1f);
        }
    }
}

TEST(SampleGreatCircle, FirstStepOfAnInclinedPlaneGivesOnePointTwice)
{
    const float a1[3] = {0.3f, 0.0f, 1.0f}, a2[3] = {0.0f, 1.0f, 0.2f};
    // At the far end of the range the two solutions meet in one point, and both are written. With
    // zMin at -1 the cap removes nothing.
    const Circle c = Sample(a1, a2, 101, -1.0);
    ASSERT_GE(c.count, 2);
    EXPECT_EQ(c.x[0], c.x[1]);
    EXPECT_EQ(c.y[0], c.y[1]);
    EXPECT_EQ(c.z[0], c.z[1]);
}

// The sampled coordinate of each step as the sampling rule gives it: t = -F, then t + step while
// t <= F, over the plane z = C x + D y with C, D in single precision.
std::vector<double> SampledSteps(const float a1[3], const float a2[3], int nSamples, bool* alongX)
{
    // Zero for a vertical plane, which has no form z = C x + D y, so only inclined planes may come
    // here.
    const float w = a1[0] * a2[1] - a1[1] * a2[0];
    const float c = (a1[2] * a2[1] - a1[1] * a2[2]) / w;
    const float d = (a1[0] * a2[2] - a1[2] * a2[0]) / w;
    *alongX = std::fabs(d) >= std::fabs(c);
    // Steps run along the axis with the smaller slope, which has the longer reach. For (0.3, 0, 1)
    // and (0, 1, 0.2) C is about 3.33 and D 0.2, so that is y, with an extent of about 0.998.
    const double free = *alongX ? d : c;
    const double cd = c;
    const double dd = d;
    const double extent = std::sqrt((1.0 + free * free) / (1.0 + cd * cd + dd * dd));
    const double step = 2.0 * extent / (nSamples - 1);
    std::vector<double> steps;
    // The steps must add up one by one: t computed from an index would round differently, and the
    // test compares exactly.
    for (double t = -extent; t <= extent; t += step) {
        steps.push_back(t);
    }
    return steps;
}

TEST(SampleGreatCircle, StepsAccumulateFromTheFarEndAndNoneIsForcedOntoTheNearOne)
{
    struct Case {
        float a1[3];
        float a2[3];
        int nSamples;
    };
    const Case cases[] = {
        {{0.3f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.2f}, 3241}, // the sum of the steps overshoots +F
        {{1.0f, 0.2f, 0.3f}, {0.1f, 0.4f, 1.0f}, 3241},
        {{0.3f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.2f}, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nSamples);
        bool alongX = false;
        const std::vector<double> steps = SampledSteps(k.a1, k.a2, k.nSamples, &alongX);
        const Circle c = Sample(k.a1, k.a2, k.nSamples, -1.0);
        ASSERT_TRUE(c.kept);
        const std::vector<float>& sampled = alongX ? c.x : c.y;
        // The points of one step share the sampled coordinate, so neighbours with equal values
        // fold into one step.
        std::vector<float> distinct;
        for (int i = 0; i < c.count; ++i) {
            if (distinct.empty() || distinct.back() != sampled[i]) {
                distinct.push_back(sampled[i]);
            }
        }
        ASSERT_LE(distinct.size(), steps.size()) << "no sample past the last step";
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(static_cast<float>(steps[i]), distinct[i]) << i;
        }
    }
}

TEST(SampleGreatCircle, NoPlaneOrNoSamplesKeepsNothing)
{
    // up and up2 are parallel and span no plane. The next calls have too few samples, then a limit
    // above the top of the unit sphere.
    const float up[3] = {0, 0, 1}, up2[3] = {0, 0, 5}, side[3] = {1, 0, 0};
    EXPECT_FALSE(Sample(up, up2, 101, -1.0).kept);
    EXPECT_FALSE(Sample(up, side, 1, -1.0).kept);
    EXPECT_FALSE(Sample(up, side, 101, 1.5).kept);
    // Room for two points for each of 4 samples. The call is direct because Sample fixes the
    // radius at 1.
    float x[8], y[8], z[8];
    int count = -1;
    EXPECT_FALSE(SampleGreatCircle(0.3f, 0, 1, 0, 1, 0.2f, 0.0f, 4, -1.0, x, y, z, &count)) << "radius 0";
    EXPECT_EQ(count, 0);
}

} // namespace
