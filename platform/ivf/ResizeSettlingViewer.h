#pragma once

#include <Inventor/SbLinear.h>

#include <QWidget>

// A viewer that draws one more frame after its GL area changed size. Software GL on X takes the
// window's new size only at a buffer swap, so the first frame after a resize can land in a
// surface of the old size and the window keeps showing what lay under it until something
// redraws. The further frame is scheduled, so it comes once the event loop is idle.
template <typename Viewer>
class ResizeSettlingViewer : public Viewer {
public:
    explicit ResizeSettlingViewer(QWidget* parent) : Viewer(parent) {}

protected:
    void sizeChanged(const SbVec2s& size) override
    {
        Viewer::sizeChanged(size);
        settling_ = true;
    }

    void redraw() override
    {
        const bool draws = this->isVisible() && !this->waitForExpose;
        Viewer::redraw();
        if (draws && settling_) {
            settling_ = false;
            this->scheduleRedraw();
        }
    }

private:
    bool settling_ = true;
};
