/*
 * Supplies the examiner viewer that CIvfViewerPart::IvfOnCreate asks for, wrapped to redraw after
 * a resize.
 */
#include "ivf/CIvfExaminerViewer.h"

#include "ivf/ResizeSettlingViewer.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

CIvfViewerPart::ViewerPtr CIvfExaminerViewer::CreateViewer(QWidget& parent) const
{
    return ViewerPtr(new ResizeSettlingViewer<SoQtExaminerViewer>(&parent));
}
