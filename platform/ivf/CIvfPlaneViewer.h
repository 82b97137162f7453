#pragma once

#include "ivf/CIvfViewerPart.h"

// The viewer part of a view that looks at a plane: pans and zooms, no rotation.
class CIvfPlaneViewer : public CIvfViewerPart {
protected:
    ViewerPtr CreateViewer(QWidget& parent) const override;
};
