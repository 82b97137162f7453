/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, first on sample strings
 * and then on the byte range and on input that has no counterpart.
 */
#include "win32/Windows1252.h"

#include <gtest/gtest.h>
#include <string>

TEST(Windows1252, SignsOfTheProgramCrossAsSingleBytesBothWays)
{
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"µW", "\xB5W"}, {"12.5°", "12.5\xB0"}, {"€ ‰ Ÿ", "\x80 \x89 \x9F"}, {"plain", "plain"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.bytes);
        EXPECT_EQ(Utf8FromWindows1252(c.bytes), c.utf8);
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTripAndNoInputBreaksTheConverter)
{
    std::string all;
    // Starts at 1, so the string holds 255 bytes and no zero byte.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all) << "the five unassigned bytes included";
    EXPECT_EQ(Utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");

    EXPECT_EQ(Windows1252FromUtf8("a✓b😀"), "a?b?") << "characters Windows-1252 has not";
    EXPECT_EQ(Windows1252FromUtf8("x\xC3"), "x?") << "a cut character";
    // \xB5 and \xFF give one question mark each. \xC3 wants a continuation byte, so it gives the
    // third, and the x after it is kept.
    EXPECT_EQ(Windows1252FromUtf8("\xB5\xFF\xC3x"), "???x") << "bytes that are not UTF-8";
}
