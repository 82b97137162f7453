#pragma once

#include <cmath>

// Cone half-angles shown as numerical aperture: NA is the sine of the half-angle.
inline float ConeAngleToNa(float degrees)
{
    return static_cast<float>(std::sin(degrees * 3.141592653589793 / 180.0));
}

inline float NaToConeAngle(float na)
{
    return static_cast<float>(std::asin(na) * 57.29577951308232);
}
