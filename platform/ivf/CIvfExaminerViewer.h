#pragma once

#include "ivf/CIvfViewerPart.h"

// The viewer part of a view that turns a model about its centre.
class CIvfExaminerViewer : public CIvfViewerPart {
protected:
    ViewerPtr CreateViewer(QWidget& parent) const override;
};
