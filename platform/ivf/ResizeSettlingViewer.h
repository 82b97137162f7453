#pragma once

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewportRegion.h>

#include <QWidget>

// A viewer that draws one more frame after its GL area changed size. Software GL on X takes the
// window's new size only at a buffer swap, so the first frame after a resize can land in a
// surface of the old size and the window keeps showing what lay under it until something
// redraws. The further frame is scheduled, so it comes once the event loop is idle.
// On a screen of higher density the toolkit sizes its GL area in device pixels, which makes the
// area larger than its viewer by the pixel ratio; the viewer puts it back to its own size, and
// gives the ratio to the scene through its viewport's pixels per inch, which the texts and insets
// sized in pixels read.
template <typename Viewer>
class ResizeSettlingViewer : public Viewer {
public:
    explicit ResizeSettlingViewer(QWidget* parent) : Viewer(parent) {}

protected:
    void sizeChanged(const SbVec2s& size) override
    {
        Viewer::sizeChanged(size);
        FitGlAreaToItsViewer();
        TellTheSceneItsPixelRatio();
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
    void FitGlAreaToItsViewer()
    {
        QWidget* area = this->getGLWidget();
        QWidget* holder = area != nullptr ? area->parentWidget() : nullptr;
        if (holder != nullptr && area->size() != holder->size()) {
            area->setGeometry(holder->rect());
        }
    }

    void TellTheSceneItsPixelRatio()
    {
        const QWidget* area = this->getGLWidget();
        if (area == nullptr) {
            return;
        }
        SbViewportRegion region = this->getViewportRegion();
        region.setPixelsPerInch(SbViewportRegion().getPixelsPerInch() * static_cast<float>(area->devicePixelRatioF()));
        this->setViewportRegion(region);
    }

    bool settling_ = true;
};
