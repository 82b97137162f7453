#pragma once

#include "ivf/GlSurfaceSize.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewportRegion.h>

#include <QPointer>
#include <QWidget>

// A viewer that draws one more frame after a frame that landed in GL buffers of another size than
// its area's (see GlSurfaceSize); without it the window would keep showing what lay under it
// until something redraws. The further frame is scheduled, so it comes once the event loop is
// idle.
// On a screen of higher density the toolkit sizes its GL area in device pixels, which makes the
// area larger than its viewer by the pixel ratio; the viewer puts it back to its own size, and
// gives the ratio to the scene through its viewport's pixels per inch, which the texts and insets
// sized in pixels read.
template <typename Viewer>
class ResizeSettlingViewer : public Viewer {
public:
    explicit ResizeSettlingViewer(QWidget* parent) : Viewer(parent) { SurfaceOfTheArea(); }

protected:
    void sizeChanged(const SbVec2s& size) override
    {
        Viewer::sizeChanged(size);
        FitGlAreaToItsViewer();
        TellTheSceneItsPixelRatio();
    }

    void redraw() override
    {
        GlSurfaceSize* surface = SurfaceOfTheArea();
        const bool draws = this->isVisible() && !this->waitForExpose && surface != nullptr;
        const bool stale = draws && surface->StaleFor(this->getGLWidget()->size());
        Viewer::redraw();
        if (draws) {
            surface->Swapped();
        }
        if (stale) {
            this->scheduleRedraw();
        }
    }

private:
    // The toolkit makes its GL area anew when the area's format changes.
    GlSurfaceSize* SurfaceOfTheArea()
    {
        QWidget* area = this->getGLWidget();
        if (area != nullptr && (surface_ == nullptr || surface_->parent() != area)) {
            surface_ = new GlSurfaceSize(*area);
        }
        return surface_;
    }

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

    QPointer<GlSurfaceSize> surface_;  // owned by the GL area
};
