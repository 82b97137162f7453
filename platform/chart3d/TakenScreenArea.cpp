/*
 * During a ScreenTextSpace render, turns the box between two corners into window pixels and takes
 * it there without asking whether it is free. Texts are checked in drawing order, so this node has
 * to come before those that should give way.
 */
#include "chart3d/TakenScreenArea.h"

#include "chart3d/ScreenTextSpace.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>

SO_NODE_SOURCE(TakenScreenArea);

void TakenScreenArea::initClass()
{
    SO_NODE_INIT_CLASS(TakenScreenArea, SoNode, "Node");
}

TakenScreenArea::TakenScreenArea()
{
    SO_NODE_CONSTRUCTOR(TakenScreenArea);
    SO_NODE_ADD_FIELD(corner, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(oppositeCorner, (0.0f, 0.0f, 0.0f));
}

void TakenScreenArea::GLRender(SoGLRenderAction* action)
{
    ScreenTextSpace* const space = ScreenTextSpace::Active();
    if (space == nullptr) {
        return;
    }
    SoState* state = action->getState();
    // A render cache would replay the drawing without calling this method, and the area would then
    // be missing from the next render's space.
    SoCacheElement::invalidate(state);
    space->Take(ScreenTextSpace::PixelBoxOf(state, SbBox3f(corner.getValue(), oppositeCorner.getValue())));
}
