#pragma once

#include "win32/WinTypes.h"

#include <QImage>

class QWidget;

// The window's picture for an area (PW_WINDOW or PW_CLIENT): the widget's own rendering with the
// frame buffers of its visible OpenGL children drawn in, which a widget grab leaves black. A null
// image without a window or for an empty area. The picture holds the screen's device pixels (twice
// the area's logical size at twice the density) and carries the screen's device pixel ratio.
QImage GrabWindowArea(QWidget* window, WORD area);
