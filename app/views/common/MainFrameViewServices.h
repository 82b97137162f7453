#pragma once

#include "win32/WinTypes.h"

// What the views ask of the main frame. The main frame implements it; a view finds it on the
// application's main window.
class MainFrameViewServices {
public:
    virtual ~MainFrameViewServices() = default;

    // The mode a 3D view takes when it is made: 1 polar, 2 topographic, 3 rectangular.
    virtual DWORD GetNew3DViewMode() const = 0;
    // TRUE while Print captures the windows: the scene views draw on white.
    virtual BOOL IsPrinting() const = 0;
};

// The services of the current main window, or null when there is none.
MainFrameViewServices* GetMainFrameViewServices();
