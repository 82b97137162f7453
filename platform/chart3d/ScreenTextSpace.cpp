/*
 * Keeps account of the window areas that texts occupy while one separator is being rendered, so
 * that later texts can be refused where there is no room. Each render starts with an empty space
 * and makes it the active one; nodes below find it through Active() and call Take or Claim. Boxes
 * are in device pixels with rows running downwards, and ViewportBoxOf and PixelBoxOf convert to
 * that form.
 */
#include "chart3d/ScreenTextSpace.h"

#include "chart3d/ScreenPixelRatio.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>

#include <algorithm>
#include <limits>

SO_NODE_SOURCE(ScreenTextSpace);

namespace {

// Pixels kept free beside a text.
constexpr double kGapPixels = 3.0;

// Set only while a space renders its children, and null otherwise; each thread has its own.
thread_local ScreenTextSpace* activeSpace = nullptr;

// A text cell's top and bottom fall on device rows; on a denser screen each can lie up to a
// logical pixel less one device row further out than the cell's edge at normal density, so cells
// that meet there would overlap here by that much.
LabelSpace::Box RowsAsAtNormalDensity(const LabelSpace::Box& box, double ratio)
{
    // At ratio 2 a box from row 10 to row 30 is tested as 11 to 29; at ratio 1 it is unchanged.
    const double reach = std::max(0.0, ratio - 1.0);
    return {box.left, box.top + reach, box.right, box.bottom - reach};
}

} // namespace

void ScreenTextSpace::initClass()
{
    SO_NODE_INIT_CLASS(ScreenTextSpace, SoSeparator, "Separator");
}

ScreenTextSpace::ScreenTextSpace() : taken_(kGapPixels)
{
    SO_NODE_CONSTRUCTOR(ScreenTextSpace);
}

// The separator renders through one of these three methods, depending on where it lies on the
// action's path, so each has to open the space.
void ScreenTextSpace::GLRenderBelowPath(SoGLRenderAction* action)
{
    InSpace(action, [&] { SoSeparator::GLRenderBelowPath(action); });
}

void ScreenTextSpace::GLRenderInPath(SoGLRenderAction* action)
{
    InSpace(action, [&] { SoSeparator::GLRenderInPath(action); });
}

void ScreenTextSpace::GLRenderOffPath(SoGLRenderAction* action)
{
    InSpace(action, [&] { SoSeparator::GLRenderOffPath(action); });
}

template <typename Render>
void ScreenTextSpace::InSpace(SoGLRenderAction* action, const Render& render)
{
    // Spaces can nest: the enclosing one is active again once this one has rendered.
    ScreenTextSpace* const outer = activeSpace;
    // A fresh space drops the boxes of the previous render. The gap is scaled to device pixels, so
    // 3 becomes 6 at ratio 2.
    taken_ = LabelSpace(kGapPixels * ScreenPixelRatio(action->getState()));
    takenRight_ = 0.0;
    activeSpace = this;
    render();
    activeSpace = outer;
}

ScreenTextSpace* ScreenTextSpace::Active()
{
    return activeSpace;
}

// Records the box unconditionally and at its full height, whereas Claim may refuse a box and
// leaves takenRight_ as it is.
void ScreenTextSpace::Take(const LabelSpace::Box& box)
{
    taken_.Take(box);
    takenRight_ = std::max({takenRight_, box.left, box.right});
}

bool ScreenTextSpace::Claim(SoState* state, const LabelSpace::Box& box)
{
    const LabelSpace::Box viewport = ViewportBoxOf(state);
    const bool inside = box.left >= viewport.left && box.top >= viewport.top && box.right <= viewport.right &&
                        box.bottom <= viewport.bottom;
    // A box that sticks out of the viewport is refused before taken_ is asked, so it takes up no
    // room.
    return inside && taken_.Claim(RowsAsAtNormalDensity(box, ScreenPixelRatio(state)));
}

LabelSpace::Box ScreenTextSpace::ViewportBoxOf(SoState* state)
{
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    const SbVec2s origin = region.getViewportOriginPixels();
    const SbVec2s size = region.getViewportSizePixels();
    // Window rows run downwards; the viewport's origin is its bottom left.
    const double top = static_cast<double>(region.getWindowSize()[1]) - origin[1] - size[1];
    return {static_cast<double>(origin[0]), top, static_cast<double>(origin[0]) + size[0], top + size[1]};
}

LabelSpace::Box ScreenTextSpace::PixelBoxOf(SoState* state, const SbBox3f& box)
{
    const SbMatrix& model = SoModelMatrixElement::get(state);
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    const LabelSpace::Box viewport = ViewportBoxOf(state);
    constexpr double kFar = std::numeric_limits<double>::max();
    // Inverted at first, so that the first corner sets all four edges.
    LabelSpace::Box pixels{kFar, kFar, -kFar, -kFar};
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    // The bits of the index choose low or high for x, y and z: corner 5 is high, low, high. All
    // eight are needed, since after rotation or perspective any of them can be outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const SbVec3f point((corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                            (corner & 4) != 0 ? high[2] : low[2]);
        SbVec3f world;
        model.multVecMatrix(point, world);
        SbVec3f screen;
        volume.projectToScreen(world, screen);
        const double x = viewport.left + static_cast<double>(screen[0]) * (viewport.right - viewport.left);
        // Projected coordinates run from 0 to 1 upwards, so y is flipped to count rows from the
        // top.
        const double y = viewport.top + (1.0 - static_cast<double>(screen[1])) * (viewport.bottom - viewport.top);
        pixels = {std::min(pixels.left, x), std::min(pixels.top, y), std::max(pixels.right, x), std::max(pixels.bottom, y)};
    }
    return pixels;
}
