#pragma once

#include <Inventor/nodes/SoText2.h>

// Text at a fixed size in logical pixels that, under a ScreenTextSpace, is drawn only where no text or
// area taken before it is in the way, and then takes its box; elsewhere it draws as SoText2.
class GivingWayText : public SoText2 {
    SO_NODE_HEADER(GivingWayText);

public:
    static void initClass();
    GivingWayText();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~GivingWayText() override = default;

private:
    void RenderWhereFree(SoGLRenderAction* action);
};
