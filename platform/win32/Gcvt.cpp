/*
 * Formats a double by way of its decimal text: snprintf yields 17 significant digits, RoundTo
 * shortens them, and FixedForm or ExponentForm lays them out. Rounding looks at the digit
 * characters, not at the binary value. The sign is set aside first and put back at the end, so the
 * helpers see only magnitudes.
 */
#include "win32/Gcvt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxDigits = 17;

// A non-negative value as significant digits and the position of the decimal point: the value
// is 0.d1d2d3... × 10^pointPosition.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

DecimalDigits SeventeenDigits(double magnitude)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, magnitude);
    const std::string form(text);
    const std::size_t exponentAt = form.find('e');
    DecimalDigits result;
    // For 1234.5 the text is "1.2345000000000000e+03". The digits on both sides of the point are
    // joined, and exponent 3 becomes point position 4, since the value is 0.12345 × 10^4.
    result.digits = form.substr(0, 1) + form.substr(2, exponentAt - 2);
    result.pointPosition = std::atoi(form.c_str() + exponentAt + 1) + 1;
    return result;
}

// Rounds to `count` digits, half away from zero; a carry out of the first digit moves the point.
DecimalDigits RoundTo(DecimalDigits value, int count)
{
    // Reads the first digit that is dropped, so count must be below the number of digits; the
    // clamp in Gcvt keeps it at 16 or less.
    const bool roundUp = value.digits[static_cast<std::size_t>(count)] >= '5';
    value.digits.resize(static_cast<std::size_t>(count));
    if (!roundUp) {
        return value;
    }
    int at = count - 1;
    while (at >= 0 && value.digits[static_cast<std::size_t>(at)] == '9') {
        value.digits[static_cast<std::size_t>(at)] = '0';
        --at;
    }
    if (at >= 0) {
        ++value.digits[static_cast<std::size_t>(at)];
    } else {
        // Every kept digit was 9. Rounding 9.96 to two digits turns "99" into "00" and then "100",
        // with the point moved from 1 to 2, which reads as 10. The string is now one digit longer
        // than count.
        value.digits.insert(value.digits.begin(), '1');
        ++value.pointPosition;
    }
    return value;
}

void DropTrailingZeros(std::string& fraction)
{
    const std::size_t last = fraction.find_last_not_of('0');
    fraction.erase(last == std::string::npos ? 0 : last + 1);
}

std::string FixedForm(const DecimalDigits& value)
{
    std::string whole;
    std::string fraction;
    if (value.pointPosition <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-value.pointPosition), '0') + value.digits;
    } else {
        const auto split = std::min(static_cast<std::size_t>(value.pointPosition), value.digits.size());
        whole = value.digits.substr(0, split);
        fraction = value.digits.substr(split);
    }
    DropTrailingZeros(fraction);
    return whole + "." + fraction;
}

std::string ExponentForm(const DecimalDigits& value)
{
    std::string fraction = value.digits.substr(1);
    DropTrailingZeros(fraction);
    const int exponent = value.pointPosition - 1;
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return value.digits.substr(0, 1) + "." + fraction + exponentText;
}

} // namespace

std::string Gcvt(double value, int digits)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    digits = std::clamp(digits, 1, kMaxDigits - 1); // one digit beyond is needed to round
    // Negative zero is not below 0, so it prints without a sign.
    const std::string sign = value < 0 ? "-" : "";
    const DecimalDigits exact = SeventeenDigits(std::fabs(value));
    // The choice of notation follows the exponent of the value before rounding.
    const int exponent = value == 0.0 ? 0 : exact.pointPosition - 1;
    const DecimalDigits rounded = RoundTo(exact, digits);
    // With three digits, 999.9 has exponent 2 and stays in fixed notation, giving "1000." although
    // rounding has carried it to four places.
    if (exponent < -1 || exponent > digits - 1) {
        return sign + ExponentForm(rounded);
    }
    return sign + FixedForm(rounded);
}
