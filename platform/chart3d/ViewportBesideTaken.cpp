/*
 * Narrows the viewport for the nodes after it, going by how far right the areas taken in the
 * active ScreenTextSpace reach. Nodes that take areas must therefore be traversed earlier, and the
 * camera later. The new region is set in the traversal state, so the enclosing separator undoes
 * it.
 */
#include "chart3d/ViewportBesideTaken.h"

#include "chart3d/ScreenPixelRatio.h"
#include "chart3d/ScreenTextSpace.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>

#include <cmath>

SO_NODE_SOURCE(ViewportBesideTaken);

namespace {

// Logical pixels kept free between the taken area and the scene.
constexpr float kGapPixels = 3.0f;

} // namespace

void ViewportBesideTaken::initClass()
{
    SO_NODE_INIT_CLASS(ViewportBesideTaken, SoNode, "Node");
}

ViewportBesideTaken::ViewportBesideTaken()
{
    SO_NODE_CONSTRUCTOR(ViewportBesideTaken);
    SO_NODE_ADD_FIELD(narrowAspect, (0.0f));
}

void ViewportBesideTaken::GLRender(SoGLRenderAction* action)
{
    const ScreenTextSpace* const space = ScreenTextSpace::Active();
    if (space == nullptr) {
        return;
    }
    SoState* state = action->getState();
    SoCacheElement::invalidate(state);
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    const SbVec2s origin = region.getViewportOriginPixels();
    const SbVec2s size = region.getViewportSizePixels();
    // With narrowAspect 1.5, a 400 x 300 viewport counts as narrow (400 < 450); the default of 0
    // keeps the node inactive.
    if (!(size[0] < narrowAspect.getValue() * size[1]) || space->TakenRight() <= origin[0]) {
        return;
    }
    // Rounded up so the gap is not cut short: 100 taken at a pixel ratio of 2 gives 106, and a
    // 400-wide viewport at origin 0 keeps 294.
    const auto left = static_cast<short>(std::ceil(space->TakenRight() + kGapPixels * ScreenPixelRatio(state)));
    const short width = static_cast<short>(origin[0] + size[0] - left);
    if (width <= 0) {
        return;
    }
    SbViewportRegion beside(region);
    beside.setViewportPixels(left, origin[1], width, size[1]);
    SoViewportRegionElement::set(state, beside);
}
