/*
 * Supplies the plane viewer that CIvfViewerPart::IvfOnCreate asks for, wrapped to redraw after a
 * resize.
 */
#include "ivf/CIvfPlaneViewer.h"

#include "ivf/ResizeSettlingViewer.h"

#include <Inventor/Qt/viewers/SoQtPlaneViewer.h>

CIvfViewerPart::ViewerPtr CIvfPlaneViewer::CreateViewer(QWidget& parent) const
{
    return ViewerPtr(new ResizeSettlingViewer<SoQtPlaneViewer>(&parent));
}
