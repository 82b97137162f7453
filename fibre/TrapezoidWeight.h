#pragma once

// Trapezoid weight of sample k in the integral over samples first ... last (first < last):
// half intervals at both ends.
double TrapezoidWeight(const float* angle, int first, int last, int k);
