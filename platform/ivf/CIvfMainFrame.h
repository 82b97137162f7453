#pragma once

#include <cstdint>

struct CREATESTRUCT;

// The main frame's part of the scene glue. The viewers live inside their views and take no
// frame commands, sizes or palettes, so most hooks have nothing to do; the status text goes
// to the frame's message pane.
class CIvfMainFrame {
public:
    virtual ~CIvfMainFrame() = default;

    // Before the frame's own: leaves the creation as it is.
    bool IvfPreCreateWindow(CREATESTRUCT& cs, int width, int height);
    void IvfOnCreate();
    // True when the glue handled the command, which then goes no further.
    bool IvfOnCommand(std::uintptr_t wParam, std::intptr_t lParam);
    void IvfOnUpdateFrameTitle(const char* title);
    bool IvfOnQueryNewPalette();

    // Shows a message of the scene glue in the frame's status bar.
    virtual void IvfSetStatusText(const char* text) = 0;
};
