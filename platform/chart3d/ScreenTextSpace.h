#pragma once

#include "win32/LabelSpace.h"

#include <Inventor/nodes/SoSeparator.h>

class SbBox3f;
class SoState;

// A separator under which the texts drawn at a fixed size in pixels keep clear of each other in
// the window: each render starts with the window empty, every such text and every area marked as
// taken takes its box in pixels, and a text whose box runs into one taken before it, or out of
// the window, is left out.
// What is drawn first wins, so the legend keeps its texts and the axes' labels give way to it.
class ScreenTextSpace : public SoSeparator {
    SO_NODE_HEADER(ScreenTextSpace);

public:
    static void initClass();
    ScreenTextSpace();

    // The render action enters a separator through these, whatever its path.
    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void GLRenderInPath(SoGLRenderAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override;

    // The space of the render under way; null outside one (texts then always draw).
    static ScreenTextSpace* Active();
    // Takes a text's box when it lies inside the window and clear of every box taken before.
    bool Claim(SoState* state, const LabelSpace::Box& box);
    // Takes an area whatever it overlaps.
    void Take(const LabelSpace::Box& box);
    // The window column right of every area taken so far, 0 when none is.
    double TakenRight() const { return takenRight_; }
    // The window rectangle, in pixels from the window's top left, that a box in the current object space covers.
    static LabelSpace::Box PixelBoxOf(SoState* state, const SbBox3f& box);
    // The window rectangle, in pixels from the window's top left, of the current viewport.
    static LabelSpace::Box ViewportBoxOf(SoState* state);

protected:
    ~ScreenTextSpace() override = default;

private:
    template <typename Render>
    void InSpace(SoGLRenderAction* action, const Render& render);

    LabelSpace taken_;
    double takenRight_ = 0.0;
};
