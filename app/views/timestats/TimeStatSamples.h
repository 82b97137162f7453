#pragma once

#include "win32/WinTypes.h"

#include <string>

// Time units of the time statistics: 0 seconds, 1 minutes, 2 hours, 3 points. Rate units:
// 0 per second, 1 per minute, 2 per hour. A unit outside these counts as seconds (per second).
constexpr WORD kTimeUnitSeconds = 0;
constexpr WORD kTimeUnitMinutes = 1;
constexpr WORD kTimeUnitHours = 2;
constexpr WORD kTimeUnitPoints = 3;
constexpr WORD kRateUnitPerHour = 2;
constexpr int kMaxTimeStatPoints = 30000;

// The unit when it lies in 0 to `highest`, otherwise seconds (per second).
WORD KnownTimeUnit(int unit, WORD highest);

// The number of samples that `value` units of time hold at `rate` per `rateUnit`, rounded to
// the nearest whole sample (a half goes up); in points the value itself.
double ToSamples(float value, WORD unit, WORD rate, WORD rateUnit);
// The time in `unit` that `samples` take at `rate` per `rateUnit`, with its fraction; in points
// the samples themselves.
double FromSamples(float samples, WORD unit, WORD rate, WORD rateUnit);

// "\nMax allowed is <value> seconds." (minutes, hours, points) for the unit, the value cut to a
// whole number within the range of an int; "???" for none.
std::string MaxAllowedLine(int unit, double value);
