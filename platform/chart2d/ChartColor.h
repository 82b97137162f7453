#pragma once

#include "win32/WinTypes.h"

#include <QColor>

// A colour as the chart's records carry it: 0x00BBGGRR.
using COLORREF = DWORD;

inline QColor QColorFromColorRef(COLORREF color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
