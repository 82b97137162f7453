/*
 * Draws screen text at a size scaled by the screen's pixel ratio, and leaves it out when its box
 * cannot be claimed. GLRender sets the scaled font size inside a state push and pop, so later
 * nodes keep theirs, and RenderWhereFree measures and draws under that same size.
 */
#include "chart3d/GivingWayText.h"

#include "chart3d/ScreenPixelRatio.h"
#include "chart3d/ScreenTextSpace.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/elements/SoFontSizeElement.h>

SO_NODE_SOURCE(GivingWayText);

void GivingWayText::initClass()
{
    SO_NODE_INIT_CLASS(GivingWayText, SoText2, "Text2");
}

GivingWayText::GivingWayText()
{
    SO_NODE_CONSTRUCTOR(GivingWayText);
}

void GivingWayText::GLRender(SoGLRenderAction* action)
{
    SoState* state = action->getState();
    state->push();
    SoFontSizeElement::set(state, this, SoFontSizeElement::get(state) * ScreenPixelRatio(state));
    RenderWhereFree(action);
    state->pop();
}

void GivingWayText::RenderWhereFree(SoGLRenderAction* action)
{
    ScreenTextSpace* const space = ScreenTextSpace::Active();
    if (space == nullptr) {
        SoText2::GLRender(action);
        return;
    }
    SoState* state = action->getState();
    // Whether it draws depends on what was drawn before it in this render.
    SoCacheElement::invalidate(state);
    // Measured with the scaled font already in the state, so the claimed box matches the text
    // drawn. An empty box is passed on to SoText2 without claiming anything.
    SbBox3f box;
    SbVec3f centre;
    computeBBox(action, box, centre);
    if (box.isEmpty() || space->Claim(state, ScreenTextSpace::PixelBoxOf(state, box))) {
        SoText2::GLRender(action);
    }
}
