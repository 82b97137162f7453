/*
 * Computes one matrix from the fields and the current viewport and multiplies it into the model
 * matrix of the traversal. Rendering, callback, bounding box and pick traversals go through
 * doAction, so all four see the same layout. The size and pixel ratio are read from the traversal
 * state each time and nothing is cached in the node. A matrix action gets no contribution from it.
 */
#include "chart3d/PixelInset.h"

#include "chart3d/ScreenPixelRatio.h"

#include <Inventor/SbMatrix.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoPickAction.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>

#include <algorithm>

SO_NODE_SOURCE(PixelInset);

void PixelInset::initClass()
{
    SO_NODE_INIT_CLASS(PixelInset, SoNode, "Node");
    // doAction reads the viewport element and changes the model matrix element, so each action
    // that reaches it needs both enabled in its state.
    SO_ENABLE(SoGLRenderAction, SoModelMatrixElement);
    SO_ENABLE(SoGLRenderAction, SoViewportRegionElement);
    SO_ENABLE(SoCallbackAction, SoModelMatrixElement);
    SO_ENABLE(SoCallbackAction, SoViewportRegionElement);
    SO_ENABLE(SoGetBoundingBoxAction, SoModelMatrixElement);
    SO_ENABLE(SoGetBoundingBoxAction, SoViewportRegionElement);
    SO_ENABLE(SoPickAction, SoModelMatrixElement);
    SO_ENABLE(SoPickAction, SoViewportRegionElement);
}

PixelInset::PixelInset()
{
    SO_NODE_CONSTRUCTOR(PixelInset);
    SO_NODE_ADD_FIELD(top, (1.0f));
    SO_NODE_ADD_FIELD(bottom, (-1.0f));
    SO_NODE_ADD_FIELD(insetTop, (0.0f));
    SO_NODE_ADD_FIELD(insetBottom, (0.0f));
    SO_NODE_ADD_FIELD(drop, (0.0f));
    SO_NODE_ADD_FIELD(left, (-1.0f));
    SO_NODE_ADD_FIELD(anchor, (-1.0f));
    SO_NODE_ADD_FIELD(right, (1.0f));
    SO_NODE_ADD_FIELD(holdPixels, (0.0f));
    SO_NODE_ADD_FIELD(narrowAspect, (0.0f));
    SO_NODE_ADD_FIELD(narrowHoldPixels, (0.0f));
}

void PixelInset::doAction(SoAction* action)
{
    SoState* state = action->getState();
    const SbVec2s pixels = SoViewportRegionElement::get(state).getViewportSizePixels();
    // Two window units span the viewport's width and its height.
    const auto unitOf = [](short count) { return count > 0 ? 2.0f / static_cast<float>(count) : 0.0f; };
    const float ratio = ScreenPixelRatio(state);
    const float unit = unitOf(pixels[1]) * ratio;
    const float from = bottom.getValue();
    const float span = top.getValue() - from;
    // Insets larger than the span flatten it to nothing instead of turning it over. With a span of
    // 2, a unit of 0.008 and insets of 25 pixels in total, 1.8 is kept and the scale is 0.9.
    const float kept = std::max(0.0f, span - unit * (insetTop.getValue() + insetBottom.getValue()));
    const float scale = span > 0.0f ? kept / span : 1.0f;
    const float room = right.getValue() - anchor.getValue();
    // Comparing with a product avoids dividing by the height, and the default aspect of 0 never
    // counts as narrow.
    const bool narrow = pixels[0] < narrowAspect.getValue() * pixels[1];
    const float held = narrow ? std::max(holdPixels.getValue(), narrowHoldPixels.getValue()) : holdPixels.getValue();
    const float wanted = unitOf(pixels[0]) * ratio * held;
    // The factor never shrinks the drawing: a room of 0.5 that must hold 0.6 gives 1.2, while one
    // that is already wide enough gives 1.
    const float widen = room > 0.0f && wanted > room ? wanted / room : 1.0f;
    const float leftEdge = left.getValue();
    SbMatrix matrix;
    // The left edge and the bottom go to the origin first, so that the scaling which follows
    // leaves them fixed; the last translation puts them back, raised by the bottom inset and
    // lowered by the drop.
    matrix.setTranslate(SbVec3f(-leftEdge, -from, 0.0f));
    SbMatrix step;
    step.setScale(SbVec3f(widen, scale, 1.0f));
    matrix.multRight(step);
    step.setTranslate(SbVec3f(leftEdge, from + unit * (insetBottom.getValue() - drop.getValue()), 0.0f));
    matrix.multRight(step);
    SoModelMatrixElement::mult(state, this, matrix);
}

void PixelInset::GLRender(SoGLRenderAction* action)
{
    doAction(action);
}

void PixelInset::callback(SoCallbackAction* action)
{
    doAction(action);
}

void PixelInset::getBoundingBox(SoGetBoundingBoxAction* action)
{
    doAction(action);
}

void PixelInset::pick(SoPickAction* action)
{
    doAction(action);
}

void PixelInset::getMatrix(SoGetMatrixAction* /*action*/) {}
