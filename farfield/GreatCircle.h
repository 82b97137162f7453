#pragma once

namespace dravenor {

// Samples the circle of the given radius in the plane of the two axes: one coordinate runs from
// the circle's extent -F in steps of 2F / (nSamples - 1) while it stays <= F, so rounding may drop
// the last step; up to two points per step (the plus solution first), keeping those with z >= zMin. The arrays take 2 * nSamples points; *count receives how many
// were kept. False when no point was kept or the axes span no plane.
bool SampleGreatCircle(float a1x, float a1y, float a1z, float a2x, float a2y, float a2z,
                       float radius, int nSamples, double zMin, float* x, float* y, float* z,
                       int* count);

} // namespace dravenor
