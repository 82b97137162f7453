#pragma once

#include "mfc/CString.h"
#include "win32/WindowPlacement.h"

// A view's placement as the profile keeps it: "left,top,right,bottom,showCmd".
struct WindowRectEntry {
    RECT rect{0, 0, 300, 300};
    UINT showCmd = SW_SHOWNORMAL;

    // Width and height counting both edges, as the profile's rectangles do.
    POINT InclusiveSize() const;
    void SetInclusiveSize(const POINT& size);
    LONG Width() const;
    LONG Height() const;
};

// Five comma-separated whole numbers in range; anything else gives the default placement.
WindowRectEntry ParseWindowRectEntry(const CString& text);
CString FormatWindowRectEntry(const WINDOWPLACEMENT& placement);
