#include "chart2d/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr int kMaxDecimals = 15;

double NiceStep(double span, int maxTicks)
{
    const double raw = span / std::max(maxTicks, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        // A relative tolerance keeps a raw step of exactly 0.1 from becoming 0.2.
        if (factor * power >= raw * (1.0 - 1e-9)) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

} // namespace

AxisRange DisplayRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return {0.0, 1.0};
    }
    if (max < min) {
        std::swap(min, max);
    }
    if (max == min) {
        return {min - 1.0, max + 1.0};
    }
    return {min, max};
}

AxisTicks ChooseAxisTicks(AxisRange range, int maxTicks)
{
    AxisTicks ticks;
    const double span = range.max - range.min;
    if (!(span > 0.0) || !std::isfinite(span)) {
        return ticks;
    }
    ticks.step = NiceStep(span, maxTicks);
    ticks.decimals = std::clamp(static_cast<int>(-std::floor(std::log10(ticks.step) + 1e-9)), 0, kMaxDecimals);
    const double tolerance = ticks.step * 1e-6;
    const double first = std::ceil((range.min - tolerance) / ticks.step);
    const double intervals = std::floor((range.max + tolerance) / ticks.step) - first;
    // Counted in whole steps, so that limits far beyond the step's precision cannot stall the loop.
    if (!(intervals >= 0.0) || intervals > 2.0 * std::max(maxTicks, 1) + 2.0) {
        return ticks;
    }
    for (int k = 0; k <= static_cast<int>(intervals); ++k) {
        ticks.values.push_back((first + k) * ticks.step);
    }
    return ticks;
}

std::string AxisTicks::Label(double value) const
{
    // A tick a rounding error away from zero reads 0, not -0.
    if (std::fabs(value) < step * 1e-6) {
        value = 0.0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
