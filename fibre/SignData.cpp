#include "fibre/Varnock.h"

#include "fibre/FailOnOutOfMemory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// log10 of the power where it reaches minLevel, 0 elsewhere (and everywhere for minLevel 0).
std::vector<double> LogPower(const float* power, int n, unsigned short minLevel)
{
    std::vector<double> logPower(n, 0.0);
    const float threshold = minLevel;
    for (int i = 0; i < n && minLevel > 0; ++i) {
        if (power[i] >= threshold) {
            logPower[i] = std::log10(power[i]);
        }
    }
    return logPower;
}

// Slope of the log power: from the first sample near the start, centred over the window inside,
// 0 from half a window before the end on.
std::vector<double> Slope(const std::vector<double>& logPower, int window)
{
    const int n = static_cast<int>(logPower.size());
    const int h = window / 2;
    std::vector<double> slope(n, 0.0);
    for (int i = 1; i <= h && i < n - h; ++i) {
        slope[i] = (logPower[i] - logPower[0]) / i;
    }
    for (int i = h + 1; i < n - h && window > 0; ++i) {
        slope[i] = (logPower[i + h] - logPower[i - h]) / window;
    }
    return slope;
}

// Where the slope turns from falling to not falling (and rises then or half a window on),
// each moved to the lowest sample within half a window, the first one on ties.
std::vector<int> Minima(const float* power, const std::vector<double>& slope, int window)
{
    const int n = static_cast<int>(slope.size());
    const int h = window / 2;
    std::vector<int> minima;
    for (int j = 1; j + std::max(h, 1) < n; ++j) {
        if (slope[j] < 0.0 && slope[j + 1] >= 0.0 && (slope[j + 1] > 0.0 || slope[j + h] > 0.0)) {
            const float* lowest = std::min_element(power + std::max(j - h, 0), power + std::min(j + h, n - 1) + 1);
            minima.push_back(static_cast<int>(lowest - power));
        }
    }
    return minima;
}

bool Sign(int n, const float* power, unsigned short minLevel, unsigned short window, short* sign)
{
    const std::vector<int> minima = Minima(power, Slope(LogPower(power, n, minLevel), window), window);
    short current = 1;
    auto next = minima.begin();
    for (int i = 0; i < n; ++i) {
        if (next != minima.end() && i >= *next) {
            current = static_cast<short>(-current);
            ++next;
        }
        sign[i] = current;
    }
    return true;
}

} // namespace

bool Varnock_SignData(unsigned short n, const float* power, unsigned short minLevel, unsigned short window,
                      short*& sign)
{
    if (power == nullptr || sign == nullptr) {
        return false;
    }
    short* const signs = sign;
    return FailOnOutOfMemory([&] { return Sign(n, power, minLevel, window, signs); });
}
