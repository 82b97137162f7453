/*
 * Checks printf-style formatting and number parsing that use a decimal point, with one deviation
 * from printf: a floating value that rounds to zero loses its minus sign. Texts are formatted into
 * a string or appended to one, and must arrive whole at whatever length.
 */
#include "win32/CLocaleFormat.h"

#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

TEST(CLocaleFormat, NumbersAreWrittenAndReadWithADecimalPoint)
{
    std::string text = "Phi = ";
    // Appends after the existing text. The second number fills its width of 9 exactly, so no zero
    // padding shows.
    AppendInCLocale(text, "%.3f\t%+09.06f", 12.5, -0.25);
    EXPECT_EQ(text, "Phi = 12.500\t-0.250000");
    EXPECT_EQ(FormatInCLocale("%.*g", 6, 0.125), "0.125");
    char* end = nullptr;
    const char* number = "2.75 rest";
    // The end pointer stops at the first character that is not part of the number, here the space.
    EXPECT_DOUBLE_EQ(ParseDoubleInCLocale(number, &end), 2.75);
    EXPECT_STREQ(end, " rest");
}

TEST(CLocaleFormat, LongTextsAreWrittenWhole)
{
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatInCLocale("%s%d", longText.c_str(), 7), longText + "7");
}

TEST(CLocaleFormat, ValuesThatRoundToZeroCarryNoSign)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // The printed digits decide, not the value: -0.001 at two decimals is 0.00 and loses its sign,
    // while -0.005001 gives -0.01. Width and plus flag still apply, so "%7.3f" pads to seven
    // characters and "%+09.06f" shows a plus. In the last row the negative width -3 means
    // left-aligned in 3 columns.
    const Case cases[] = {
        {FormatInCLocale("%.2f", -0.001), "0.00"},
        {FormatInCLocale("%.1f", -0.0), "0.0"},
        {FormatInCLocale("%7.3f|", -0.0004), "  0.000|"},
        {FormatInCLocale("%+09.06f", -1e-9), "+0.000000"},
        {FormatInCLocale("%.0f %%", -0.4), "0 %"},
        {FormatInCLocale("%g", -0.0), "0"},
        {FormatInCLocale("%.2e", -0.0), "0.00e+00"},
        {FormatInCLocale("%.*f", 2, -0.004), "0.00"},
        {FormatInCLocale("%.2Lf", -0.001L), "0.00"},
        // What does not round to zero keeps its sign, and so do the other kinds of value.
        {FormatInCLocale("%.2f", -0.005001), "-0.01"},
        {FormatInCLocale("%g", -1e-5), "-1e-05"},
        {FormatInCLocale("%.2e", -1e-300), "-1.00e-300"},
        {FormatInCLocale("%.1f", -HUGE_VAL), "-inf"},
        {FormatInCLocale("%d %ld %lld %zu %u", -1, -2L, -3LL, static_cast<std::size_t>(4), 5U), "-1 -2 -3 4 5"},
        {FormatInCLocale("%-4d|%*d|%c%s%%", 7, -3, 8, 'x', "y"), "7   |8  |xy%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}
