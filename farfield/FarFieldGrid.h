#pragma once

#include "farfield/DravenorApi.h"

// The far-field grid: nPhi azimuth rows by nTheta polar columns, phi-major (sample of row j and
// column i at data[j * nTheta + i]); row j lies at azimuth j * 2pi / (nPhi - 1), so the last row
// repeats the first direction; theta ascends from the pole. Angles are radians.

// Turns nScans diametral scans of nPts samples (nPts odd, theta symmetric about its centre, scans
// evenly spaced over [0, pi) from 0) into 2 * nScans - 1 radial rows of nPts / 2 + 1 samples.
// Returns 1, or 0 without writing anything when the sizes do not match or an array is missing.
DRAVENOR_API int Dravenor_FlipData(int nPts, int nScans, const float* theta, const float* phi,
                                   const float* data, int nOut, int nPhiOut, float* thetaOut,
                                   float* phiOut, float* dataOut);
DRAVENOR_API int Dravenor_FlipData(int nPts, int nScans, const float* theta, const float* phi,
                                   const short* data, int nOut, int nPhiOut, float* thetaOut,
                                   float* phiOut, short* dataOut);

// Converts width * height points in place: (x, y, z) to (r, theta, phi in [0, 2pi)) when
// toSpherical is non-zero, else back.
DRAVENOR_API void Dravenor_ChangeSystem(int toSpherical, int width, int height, float* a, float* b,
                                        float* c);

// Mass-weighted mean of the unit directions of the grid (not normalised) into out[3]. Returns 0
// and leaves out unchanged when the grid holds no positive intensity or cannot be used.
DRAVENOR_API int Dravenor_ComputeCentroidPosition(unsigned short nPhi, unsigned short nTheta,
                                                  const float* theta, const float* data,
                                                  float* out);
DRAVENOR_API int Dravenor_ComputeCentroidPosition(unsigned short nPhi, unsigned short nTheta,
                                                  const float* theta, const short* data,
                                                  float* out);

// Turns the 3-vectors a and b by angle within their plane, from a towards b.
DRAVENOR_API void Dravenor_RotateVectors(float* a, float* b, float angle);
