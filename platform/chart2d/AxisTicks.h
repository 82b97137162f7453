#pragma once

#include <string>
#include <vector>

// The range an axis shows for the limits it was given: the limits themselves when they are
// finite and ordered, swapped when reversed, widened by 1 on each side when equal, and 0..1
// when either is not finite.
struct AxisRange {
    double min;
    double max;
};
AxisRange DisplayRange(double min, double max);

// The automatic annotation of an axis: ticks at the multiples of a step of 1, 2 or 5 times a
// power of ten that lie in the range, with the step the smallest that gives at most
// `maxTicks` intervals over the range, and labels with as many decimals as the step needs.
struct AxisTicks {
    double step = 1.0;
    int decimals = 0;
    std::vector<double> values;

    std::string Label(double value) const;
};
AxisTicks ChooseAxisTicks(AxisRange range, int maxTicks);
