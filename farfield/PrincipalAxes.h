#pragma once

#include "farfield/DravenorApi.h"

// The two transverse principal axes of the beam on the grid (note: column count first), as unit
// vectors into major[3] and minor[3]; (cx, cy, cz) is the centroid vector of the grid. The axis
// nearest the centroid direction (the beam axis) is left out; major is the first of the other two
// in the solver's order. Leaves both outputs untouched when the grid cannot be used.
DRAVENOR_API void Dravenor_FindTwoAxis(unsigned short nTheta, unsigned short nPhi,
                                       const float* theta, const float* data, float cx, float cy,
                                       float cz, float* major, float* minor);
DRAVENOR_API void Dravenor_FindTwoAxis(unsigned short nTheta, unsigned short nPhi,
                                       const float* theta, const short* data, float cx, float cy,
                                       float cz, float* major, float* minor);
