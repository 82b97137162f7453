#pragma once

#include <Inventor/fields/SoSFVec3f.h>
#include <Inventor/nodes/SoSubNode.h>

// Under a ScreenTextSpace, takes the window area that the box between two corners covers, so
// that texts drawn later keep out of it; draws nothing.
class TakenScreenArea : public SoNode {
    SO_NODE_HEADER(TakenScreenArea);

public:
    SoSFVec3f corner;
    SoSFVec3f oppositeCorner;

    static void initClass();
    TakenScreenArea();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~TakenScreenArea() override = default;
};
