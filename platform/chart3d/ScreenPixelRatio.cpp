/*
 * Divides the viewport's pixels per inch by a default region's, and counts a screen of lower
 * density as ratio 1.
 */
#include "chart3d/ScreenPixelRatio.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/elements/SoViewportRegionElement.h>

#include <algorithm>

float ScreenPixelRatio(SoState* state)
{
    static const float kDefaultPixelsPerInch = SbViewportRegion().getPixelsPerInch();
    const float pixelsPerInch = SoViewportRegionElement::get(state).getPixelsPerInch();
    return std::max(1.0f, pixelsPerInch / kDefaultPixelsPerInch);
}
