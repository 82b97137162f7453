#include "ivf/CIvfPlaneViewer.h"

#include <Inventor/Qt/viewers/SoQtPlaneViewer.h>

CIvfViewerPart::ViewerPtr CIvfPlaneViewer::CreateViewer(QWidget& parent) const
{
    return ViewerPtr(new SoQtPlaneViewer(&parent));
}
