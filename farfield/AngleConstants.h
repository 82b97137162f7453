#pragma once

namespace dravenor {

constexpr double kPi = 3.141592653589793;

// An axis whose polar angle is at most this close to 0 stands at the pole: nothing to rotate.
constexpr double kPoleTolerance = 1e-4;

} // namespace dravenor
