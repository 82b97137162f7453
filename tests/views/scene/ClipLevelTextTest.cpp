/*
 * Checks the conversion between typed clip levels and levels counted in tenths of a percent, so
 * 7.5% is 75. A table drives the normaliser through accepted and refused input, then levels are
 * formatted and parsed back. The parser answers -1 to a number without its percent sign, which the
 * normaliser accepts.
 */
#include "views/scene/ClipLevelText.h"

#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char* typed;
    bool valid;
    std::uint32_t level;
    // The normalised text when valid is true, otherwise the error message; the loop picks which
    // one to compare.
    const char* textOrError;
};

TEST(ClipLevelText, TypedTextsAreNormalisedOrRefused)
{
    const TypedCase cases[] = {
        {"50", true, 500, "50.0%"},
        {"7.5%", true, 75, "7.5%"},
        {"100.0", true, 1000, "100.0%"},
        {"50%", true, 500, "50.0%"},
        {"12.", true, 120, "12.0%"},
        // A point followed by the percent sign no longer ends up as "50.%0%".
        {"50.%", true, 500, "50.0%"},
        {".5", true, 5, "0.5%"},
        {"9a", true, 90, "9.0%"},
        {"", false, 0, "No Clip Level"},
        {"7.25", false, 0, "Too Many Decimal Places"},
        {"5.a", false, 0, "Not a Clip Level"},
        {"a", false, 0, "Not a Clip Level"},
        {"1-2", false, 0, "Not a Clip Level"},
        {"%", false, 0, "Not a Clip Level"},
    };
    for (const auto& c : cases) {
        const ClipLevelEntry entry = NormaliseClipLevel(c.typed);
        EXPECT_EQ(entry.valid, c.valid) << c.typed;
        EXPECT_EQ(entry.level, c.level) << c.typed;
        EXPECT_EQ(entry.valid ? entry.text : entry.error, c.textOrError) << c.typed;
    }
}

TEST(ClipLevelText, LevelsAndTheirTextsRoundTrip)
{
    // 65535 lies far above 100.0% (1000), so neither direction clamps.
    for (const std::uint16_t level : {std::uint16_t{0}, std::uint16_t{5}, std::uint16_t{135}, std::uint16_t{1000}, std::uint16_t{65535}}) {
        EXPECT_EQ(ParseClipLevel(FormatClipLevel(level)), level);
    }
    EXPECT_EQ(FormatClipLevel(135), "13.5%");
    EXPECT_EQ(ParseClipLevel("13.5"), -1);
    EXPECT_EQ(ParseClipLevel("abc"), -1);
}

} // namespace
