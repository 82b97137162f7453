/*
 * Tests the merging of several scans of one profile, taken at rising gain, into a single profile.
 * DecadeScans derives the clipped scans from a known truth and passes them to the library with
 * their saturation levels. The merged result can then be compared with the truth times the highest
 * gain. The remaining tests cover a single scan, a second scan that never clips, and missing
 * arrays.
 */
#include "fibre/Varnock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr float kSaturation = 255.0f;

// Scans of a true profile at gains 1, 10, 100 ..., each clipped at the saturation level.
struct DecadeScans {
    std::vector<float> truth;
    std::vector<std::vector<float>> scans;
    // Points into the buffers of scans, so a copy of this object would still refer to the
    // original's data.
    std::vector<float*> scanPointers;
    std::vector<float> levels;

    DecadeScans(int nPoints, int nScans, const std::function<double(int)>& profile)
    {
        for (int i = 0; i < nPoints; ++i) {
            truth.push_back(static_cast<float>(profile(i)));
        }
        for (int s = 0; s < nScans; ++s) {
            std::vector<float> scan;
            for (float value : truth) {
                // A truth of 20 gives 20, 200 and then 255, clipped from 2000. Clipped samples
                // equal the saturation level exactly.
                scan.push_back(std::min(static_cast<float>(value * std::pow(10.0, s)), kSaturation));
            }
            scans.push_back(scan);
            levels.push_back(kSaturation);
        }
        // Taken by reference, because pointers into a loop copy would dangle.
        for (auto& scan : scans) {
            scanPointers.push_back(scan.data());
        }
    }

    bool Stitch(std::vector<float>& out)
    {
        // The truth is positive in these tests, so a point the merge skips stays at -1 and shows.
        out.assign(truth.size(), -1.0f);
        return Varnock_StitchDataTogether(static_cast<unsigned short>(truth.size()),
                                          static_cast<unsigned short>(scans.size()), scanPointers.data(),
                                          levels.data(), out.data());
    }
};

// The height of 250 stays below the saturation level of 255, so the scan at gain 1 is not clipped
// even with 0.3 added.
double Bump(int i, int centre)
{
    const double d = (i - centre) / 8.0;
    return 250.0 * std::exp(-d * d);
}

// Every point comes from a scan that is not clipped there, so the merged profile is the true
// one in the units of the highest gain.
TEST(StitchDataTogetherTest, MergesDecadesIntoTheHighestGainUnits)
{
    struct Case {
        const char* name;
        std::function<double(int)> profile;
    };
    const Case cases[] = {
        {"one saturated stretch", [](int i) { return Bump(i, 50) + 0.3; }},
        {"two stretches, the second still saturated at the last point",
         [](int i) { return Bump(i, 30) + Bump(i, 100) + 0.3; }},
    };
    for (const Case& c : cases) {
        DecadeScans scans(101, 3, c.profile);
        std::vector<float> out;
        ASSERT_TRUE(scans.Stitch(out)) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Three scans make the highest gain 100. The peak of 250.3 is usable at gain 1 alone
            // and must come out as 25030, while the floor of 0.3 reads 30 at gain 100. That floor
            // also keeps the relative tolerance above zero.
            EXPECT_NEAR(out[i], 100.0f * scans.truth[i], 1e-5f * 100.0f * scans.truth[i]) << c.name << " point " << i;
        }
    }
}

TEST(StitchDataTogetherTest, SecondScanThatNeverSaturatesFails)
{
    // The truth runs from 10 to 20, so the scan at gain 10 peaks at 200 and never reaches 255.
    DecadeScans scans(101, 2, [](int i) { return 10.0 + 0.1 * i; });
    std::vector<float> out;
    EXPECT_FALSE(scans.Stitch(out));
}

TEST(StitchDataTogetherTest, SingleScanIsCopied)
{
    DecadeScans scans(5, 1, [](int i) { return 1.0 + i; });
    std::vector<float> out;
    ASSERT_TRUE(scans.Stitch(out));
    EXPECT_EQ(out, scans.truth);
}

TEST(StitchDataTogetherTest, MissingArraysFail)
{
    DecadeScans scans(101, 2, [](int i) { return Bump(i, 50); });
    std::vector<float> out(101);
    // The scan count says two, but the second pointer is null, so each entry has to be checked as
    // well as the array itself.
    float* withHole[] = {scans.scanPointers[0], nullptr};
    EXPECT_FALSE(Varnock_StitchDataTogether(101, 0, scans.scanPointers.data(), scans.levels.data(), out.data()));
    EXPECT_FALSE(Varnock_StitchDataTogether(101, 2, nullptr, scans.levels.data(), out.data()));
    EXPECT_FALSE(Varnock_StitchDataTogether(101, 2, withHole, scans.levels.data(), out.data()));
    EXPECT_FALSE(Varnock_StitchDataTogether(101, 2, scans.scanPointers.data(), nullptr, out.data()));
    EXPECT_FALSE(Varnock_StitchDataTogether(101, 2, scans.scanPointers.data(), scans.levels.data(), nullptr));
}

} // namespace
