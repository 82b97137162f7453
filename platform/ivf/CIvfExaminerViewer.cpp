#include "ivf/CIvfExaminerViewer.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

CIvfViewerPart::ViewerPtr CIvfExaminerViewer::CreateViewer(QWidget& parent) const
{
    return ViewerPtr(new SoQtExaminerViewer(&parent));
}
