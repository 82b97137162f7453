#pragma once

#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/nodes/SoSubNode.h>

// Under a ScreenTextSpace, in a viewport narrower than `narrowAspect` times its height, draws
// what follows it in its separator (camera included) in the part of the viewport right of every
// area taken before it, so a scene keeps clear of a legend drawn over its left; elsewhere, or
// with nothing taken, changes nothing.
class ViewportBesideTaken : public SoNode {
    SO_NODE_HEADER(ViewportBesideTaken);

public:
    SoSFFloat narrowAspect;

    static void initClass();
    ViewportBesideTaken();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~ViewportBesideTaken() override = default;
};
