/*
 * Number formatting and parsing keep the decimal point, and a long text is not cut off.
 */
#include "win32/CLocaleFormat.h"

#include <gtest/gtest.h>
#include <string>

TEST(CLocaleFormat, NumbersAreWrittenAndReadWithADecimalPoint)
{
    std::string text = "Phi = ";
    // -0.250000 already fills the width of nine, so the zero flag adds nothing.
    AppendInCLocale(text, "%.3f\t%+09.06f", 12.5, -0.25);
    EXPECT_EQ(text, "Phi = 12.500\t-0.250000");
    EXPECT_EQ(FormatInCLocale("%.*g", 6, 0.125), "0.125");
    char* end = nullptr;
    const char* number = "2.75 rest";
    EXPECT_DOUBLE_EQ(ParseDoubleInCLocale(number, &end), 2.75);
    EXPECT_STREQ(end, " rest");
}

TEST(CLocaleFormat, LongTextsAreWrittenWhole)
{
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatInCLocale("%s%d", longText.c_str(), 7), longText + "7");
}
