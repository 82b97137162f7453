#pragma once

#include <QImage>

// The four limit-state icons at a size: 0 a blank square, 1 a green disc with a black rim
// (within limits), 2 a red triangle pointing down (below the minimum), 3 a red triangle pointing
// up (above the maximum).
QImage LimitStateIcon(int state, int size);
