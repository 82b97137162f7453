#include "document/MultiGainScan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace MultiGainScan;

struct SearchCase {
    const char* name;
    int firstSaturating; // a peak of 100 below this gain, 255 from it
    int windowFrom;      // gains in [windowFrom, firstSaturating) give 230; 0: none
    std::vector<int> tried;
    int result;
    std::uint16_t gain;
};

TEST(MultiGainScan, GainSearchTriesTheGoldenSectionSequence)
{
    const SearchCase cases[] = {
        {"window found", 95, 90, {139, 85, 118, 105, 97, 92}, kGainFound, 92},
        // Closing in on a saturating gain gives the highest gain that did not saturate.
        {"no window", 49, 0, {139, 85, 52, 32, 44, 48, 50, 49}, kGainFound, 48},
        {"too weak", 1000, 0, {139}, kTooWeak, 139},
    };
    for (const SearchCase& c : cases) {
        std::vector<int> tried;
        std::uint16_t gain = 7;
        const int result = FindGain(139, [&](int g) {
            tried.push_back(g);
            if (g >= c.firstSaturating) {
                return 255;
            }
            return c.windowFrom != 0 && g >= c.windowFrom ? 230 : 100;
        }, &gain);
        EXPECT_EQ(tried, c.tried) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(gain, c.gain) << c.name;
    }
}

TEST(MultiGainScan, StepsAndRepeatsFollowTheGainTables)
{
    EXPECT_EQ(StepGains(60, GainLimit(1)), (std::vector<int>{60, 80, 100, 120, 140}));
    EXPECT_EQ(StepGains(135, GainLimit(0)), (std::vector<int>{135}));
    EXPECT_EQ(StepGains(0, 159), (std::vector<int>{0, 20, 40, 60, 80, 100, 120, 140}));
    EXPECT_EQ(GainLimit(0), 139);
    EXPECT_EQ(GainLimit(1), 159);
    EXPECT_EQ(GainLimit(-1), 0);
    for (const auto& [gain, repeats] : std::vector<std::pair<int, int>>{{60, 10}, {99, 10}, {100, 30}, {119, 30},
                                                                          {120, 100}, {140, 100}}) {
        EXPECT_EQ(RepeatsForGain(gain), repeats) << gain;
    }
}

TEST(MultiGainScan, AveragingTakesTheBaselineOffReversesClampsAndJudgesSaturation)
{
    // Two sweeps; the baseline window sums to 9 per sample: 4.5 counts, 5 when rounded.
    std::vector<std::int64_t> sums(kSamples, 0);
    std::fill(sums.begin() + 3441, sums.begin() + 3641, 9);
    sums[3240] = 29;       // point 0: (29 - 9) / 2
    sums[3240 - 100] = 509; // point 100: 250 counts, 255 with the baseline
    sums[0] = 5;           // point 3240: below the baseline
    std::vector<float> profile(kPoints, -1.0f);
    AveragedProfile result = ProfileFromSums(sums.data(), 2, profile.data());
    EXPECT_FLOAT_EQ(profile[0], 10.0f);
    EXPECT_FLOAT_EQ(profile[100], 250.0f);
    EXPECT_FLOAT_EQ(profile[3240], 0.0f);
    EXPECT_FLOAT_EQ(profile[1], 0.0f);
    EXPECT_FLOAT_EQ(result.peak, 250.0f);
    EXPECT_TRUE(result.saturated);

    sums[3240 - 100] = 507;
    result = ProfileFromSums(sums.data(), 2, profile.data());
    EXPECT_FLOAT_EQ(result.peak, 249.0f);
    EXPECT_FALSE(result.saturated);
}

TEST(MultiGainScan, MergeTakesEachPointFromTheHighestGainStepWhereItIsSmall)
{
    // Five steps (60 to 140 dB); the last one peaks at 240.
    std::vector<std::vector<float>> steps(5, std::vector<float>(kPoints, 0.0f));
    const auto point = [&](int p, std::vector<float> values) {
        for (std::size_t s = 0; s < values.size(); ++s) {
            steps[s][p] = values[s];
        }
    };
    point(0, {0.003f, 0.03f, 0.3f, 3.0f, 30.0f});  // small in the last step: taken from it
    point(1, {0.2f, 2.0f, 20.0f, 20.0f, 200.0f});   // from the 120 dB step, times 10
    point(2, {0.7f, 7.0f, 7.0f, 60.0f, 240.0f});    // from the 100 dB step, times 100
    point(3, {60.0f, 70.0f, 80.0f, 90.0f, 100.0f}); // large everywhere: step 0, times 10^4
    point(4, {0.0f, 0.0f, 0.0f, 0.0f, 216.0f});     // 0.9 of the peak is too much
    std::vector<const float*> data;
    for (const auto& step : steps) {
        data.push_back(step.data());
    }
    std::vector<float> merged(kPoints, -1.0f);
    MergeSteps(data.data(), 5, 240.0f, merged.data());
    EXPECT_FLOAT_EQ(merged[0], 30.0f);
    EXPECT_FLOAT_EQ(merged[1], 200.0f);
    EXPECT_FLOAT_EQ(merged[2], 700.0f);
    EXPECT_FLOAT_EQ(merged[3], 600000.0f);
    EXPECT_FLOAT_EQ(merged[4], 0.0f);

    // One step: the values stand as they are.
    MergeSteps(data.data(), 1, 100.0f, merged.data());
    EXPECT_FLOAT_EQ(merged[3], 60.0f);
}

} // namespace
