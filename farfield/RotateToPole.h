#pragma once

namespace dravenor {

// Turns count * step points (Cartesian coordinate arrays, changed in place) by the rotation that
// carries the direction of axis onto the pole (0, 0, 1).
void RotateToPole(int count, int step, float* x, float* y, float* z, const float* axis);

} // namespace dravenor
