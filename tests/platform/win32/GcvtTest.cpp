#include "win32/Gcvt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct GcvtCase {
    double value;
    int digits;
    const char* text;
};

} // namespace

TEST(Gcvt, FormatsLikeTheRunTime)
{
    const GcvtCase cases[] = {
        // whole numbers keep their point; fractions lose their trailing zeros
        {1.5, 6, "1.5"},
        {2.0, 6, "2."},
        {3.25, 6, "3.25"},
        {0.0, 6, "0."},
        {-0.0, 6, "0."},
        {-2.0, 6, "-2."},
        {0.5, 6, "0.5"},
        {123456.0, 6, "123456."},
        {0.123456789, 6, "0.123457"},
        {-45.678912, 6, "-45.6789"},
        {static_cast<double>(0.1F), 6, "0.1"},
        {static_cast<double>(12.345F), 6, "12.345"},
        // the exponent form: below 0.1 or beyond the digits, three exponent digits
        {1234567.0, 6, "1.23457e+006"},
        {1000000.0, 6, "1.e+006"},
        {0.0012, 6, "1.2e-003"},
        {0.01, 6, "1.e-002"},
        {-1e-10, 6, "-1.e-010"},
        {1e300, 6, "1.e+300"},
        {std::numeric_limits<double>::max(), 6, "1.79769e+308"},
        {std::numeric_limits<double>::denorm_min(), 6, "4.94066e-324"},
        // the notation follows the exponent before rounding; a carry adds a digit
        {9.9999996, 6, "10."},
        {999999.5, 6, "1000000."},
        {0.0999999999, 6, "1.e-001"},
        // ties go away from zero, as in the run-time's decimal rounding
        {12345.25, 6, "12345.3"},
        {-12345.25, 6, "-12345.3"},
        {2.5, 1, "3."},
        {25.0, 1, "3.e+001"},
        // the run-time's own documented series at 12 digits
        {-1234567890.123, 12, "-1234567890.12"},
        {-12345678901.23, 12, "-12345678901.2"},
        {-123456789012.3, 12, "-123456789012."},
        {-1234567890123.0, 12, "-1.23456789012e+012"},
        {-12.34567890123, 12, "-12.3456789012"},
        {-1.234567890123, 12, "-1.23456789012"},
        {-0.1234567890123, 12, "-0.123456789012"},
        {-0.01234567890123, 12, "-1.23456789012e-002"},
    };
    for (const GcvtCase& c : cases) {
        EXPECT_EQ(Gcvt(c.value, c.digits), c.text) << c.value << " with " << c.digits << " digits";
    }
}

TEST(Gcvt, NonFiniteValuesAndOutOfRangeDigitCountsStayWellFormed)
{
    EXPECT_EQ(Gcvt(std::numeric_limits<double>::quiet_NaN(), 6), "nan");
    EXPECT_EQ(Gcvt(std::numeric_limits<double>::infinity(), 6), "inf");
    EXPECT_EQ(Gcvt(-std::numeric_limits<double>::infinity(), 6), "-inf");
    EXPECT_EQ(Gcvt(3.75, 0), "4.");
    EXPECT_EQ(Gcvt(1.0 / 3.0, 40), "0.3333333333333333");
}
