#pragma once

#include "farfield/DravenorApi.h"

// The grid's intensity along the great circle in the plane of axis1 and axis2 (note: column count
// before row count), against the signed angle from axis1. angles and values take 2 * nSamples
// entries; they receive *count points in ascending angle. *planeAzimuth is the azimuth of the
// section plane once axis1 stands at the pole. Returns 1, or 0 with the outputs untouched when
// there is no section (parallel axes, no point inside the measured cap, unusable sizes).
DRAVENOR_API int Dravenor_ComputeIntersectionData(const float* axis1, const float* axis2,
                                                  const float* theta, const float* data,
                                                  unsigned short nTheta, unsigned short nPhi,
                                                  int nSamples, unsigned short* count,
                                                  float* angles, float* values,
                                                  float* planeAzimuth);
DRAVENOR_API int Dravenor_ComputeIntersectionData(const float* axis1, const float* axis2,
                                                  const float* theta, const short* data,
                                                  unsigned short nTheta, unsigned short nPhi,
                                                  int nSamples, unsigned short* count,
                                                  float* angles, short* values,
                                                  float* planeAzimuth);
