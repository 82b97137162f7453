#pragma once

#include <cmath>

// Euclidean length of a 3-vector, in double precision.
inline double VectorNorm(const float* v)
{
    return std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                     static_cast<double>(v[2]) * v[2]);
}
