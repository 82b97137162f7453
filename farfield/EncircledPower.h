#pragma once

#include "farfield/DravenorApi.h"

// Power of the grid within cones about the axis (axisTheta, axisPhi): out[j] is the power within
// j * 0.1 degrees, out[0] = 0, and *outCount = d + 1 entries are written (at most 1801). A sample
// contributes its excess over offset (never less than zero) times its solid angle. A grid that
// cannot be used gives the empty result (*outCount = 1, out[0] = 0).
DRAVENOR_API void Dravenor_ComputePower(unsigned short nPhi, unsigned short nTheta,
                                        const float* theta, const float* data, float axisTheta,
                                        float axisPhi, short offset, unsigned short* outCount,
                                        float* out);
DRAVENOR_API void Dravenor_ComputePower(unsigned short nPhi, unsigned short nTheta,
                                        const float* theta, const short* data, float axisTheta,
                                        float axisPhi, short offset, unsigned short* outCount,
                                        float* out);
