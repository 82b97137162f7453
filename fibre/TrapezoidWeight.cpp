/*
 * Halves the distance between a sample's neighbours; angles 0, 1, 3 weigh 0.5, 1.5, 1.
 */
#include "fibre/TrapezoidWeight.h"

double TrapezoidWeight(const float* angle, int first, int last, int k)
{
    const int below = k == first ? k : k - 1;
    const int above = k == last ? k : k + 1;
    return (static_cast<double>(angle[above]) - angle[below]) / 2.0;
}
