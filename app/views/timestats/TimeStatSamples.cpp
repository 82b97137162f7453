/*
 * Converts between a length of time and a number of samples, by way of seconds, and words the
 * limit message for a duration that is too long.
 */
#include "views/timestats/TimeStatSamples.h"

#include "win32/CLocaleFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

double SecondsPerUnit(WORD unit)
{
    constexpr double kSeconds[] = {1.0, 60.0, 3600.0};
    return unit < 3 ? kSeconds[unit] : 1.0;
}

} // namespace

WORD KnownTimeUnit(int unit, WORD highest)
{
    return unit >= 0 && unit <= highest ? static_cast<WORD>(unit) : kTimeUnitSeconds;
}

double ToSamples(float value, WORD unit, WORD rate, WORD rateUnit)
{
    if (unit == kTimeUnitPoints) {
        return value;
    }
    // Adding a half before the floor rounds: 1 second at 90 per minute is 90 / 60 = 1.5 and gives
    // 2.
    return std::floor(SecondsPerUnit(unit) * rate * value / SecondsPerUnit(rateUnit) + 0.5);
}

double FromSamples(float samples, WORD unit, WORD rate, WORD rateUnit)
{
    if (unit == kTimeUnitPoints) {
        return samples;
    }
    // The rate is a divisor here, so it must not be 0 unless the unit is points.
    return SecondsPerUnit(rateUnit) * samples / (SecondsPerUnit(unit) * rate);
}

std::string MaxAllowedLine(int unit, double value)
{
    constexpr const char* kUnitNames[] = {"seconds", "minutes", "hours", "points"};
    if (unit < 0 || unit > 3) {
        return "???";
    }
    // NaN and values beyond an int are replaced first, because converting them to int is
    // undefined.
    const double bounded = std::isnan(value) ? 0.0 : std::clamp(std::trunc(value), double{INT_MIN}, double{INT_MAX});
    return FormatInCLocale("\nMax allowed is %d %s.", static_cast<int>(bounded), kUnitNames[unit]);
}
