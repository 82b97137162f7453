#pragma once

#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/nodes/SoSubNode.h>

class SoAction;

// For drawings in normalised window coordinates that mix sizes in pixels (texts) with sizes in
// window units (boxes): maps the span from `bottom` to `top` onto the same span with `insetTop`
// pixels taken off its top and `insetBottom` off its bottom, then moves everything `drop` pixels
// down. Across, when the span from `anchor` to `right` is narrower than `holdPixels`, widens
// everything about `left` until it holds them, and in a viewport narrower than `narrowAspect`
// times its height until it holds `narrowHoldPixels` too. The pixels are logical ones of the viewport at
// each traversal, so the layout holds at any window size and screen density. Applies to what follows it in its separator.
class PixelInset : public SoNode {
    SO_NODE_HEADER(PixelInset);

public:
    SoSFFloat top;
    SoSFFloat bottom;
    SoSFFloat insetTop;
    SoSFFloat insetBottom;
    SoSFFloat drop;
    SoSFFloat left;
    SoSFFloat anchor;
    SoSFFloat right;
    SoSFFloat holdPixels;
    SoSFFloat narrowAspect;
    SoSFFloat narrowHoldPixels;

    static void initClass();
    PixelInset();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;

protected:
    ~PixelInset() override = default;
};
