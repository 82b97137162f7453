/*
 * Switches a viewer's automatic redraw off on construction and on again at destruction, so the
 * viewer must outlive the object.
 */
#include "ivf/AutoRedrawPause.h"

#include <Inventor/Qt/SoQtRenderArea.h>

AutoRedrawPause::AutoRedrawPause(SoQtRenderArea* viewer) : viewer_(viewer)
{
    if (viewer_ != nullptr) {
        viewer_->setAutoRedraw(FALSE);
    }
}

AutoRedrawPause::~AutoRedrawPause()
{
    if (viewer_ != nullptr) {
        viewer_->setAutoRedraw(TRUE);
        viewer_->scheduleRedraw();
    }
}
