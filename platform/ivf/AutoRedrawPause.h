#pragma once

class SoQtRenderArea;

// Keeps a viewer from redrawing while a scene is rebuilt, and redraws it once afterwards.
class AutoRedrawPause {
public:
    // A null viewer makes the pause do nothing.
    explicit AutoRedrawPause(SoQtRenderArea* viewer);
    ~AutoRedrawPause();
    AutoRedrawPause(const AutoRedrawPause&) = delete;
    AutoRedrawPause& operator=(const AutoRedrawPause&) = delete;

private:
    SoQtRenderArea* viewer_;
};
