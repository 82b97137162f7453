/*
 * Draws a circle as a single arc polyline in the kit's base colour, rebuilt from its centre and
 * radius whenever PoBase finds that they have changed.
 */
#include "chart3d/PoCircleCenterRadius.h"

#include "chart3d/KitGeometry.h"

#include <Inventor/nodes/SoSeparator.h>

SO_KIT_SOURCE(PoCircleCenterRadius);

namespace {
constexpr float kTwoPi = 6.28318531f;
}

void PoCircleCenterRadius::initClass()
{
    SO_KIT_INIT_CLASS(PoCircleCenterRadius, PoBase, "PoBase");
}

PoCircleCenterRadius::PoCircleCenterRadius() : PoCircleCenterRadius(SbVec2f(0.0f, 0.0f), 1.0f) {}

PoCircleCenterRadius::PoCircleCenterRadius(const SbVec2f& centre, float circleRadius)
{
    SO_KIT_CONSTRUCTOR(PoCircleCenterRadius);
    SO_KIT_ADD_FIELD(center, (centre));
    SO_KIT_ADD_FIELD(radius, (circleRadius));
    SO_KIT_INIT_INSTANCE();
}

void PoCircleCenterRadius::buildGeometry(SoSeparator& geometry)
{
    const SbVec2f& c = center.getValue();
    KitGeometry::AddBaseColorLook(geometry);
    // The arc runs from 0 to a full turn, so its end meets its start and the outline closes.
    KitGeometry::AddPolylines(geometry, {KitGeometry::Arc(c[0], c[1], radius.getValue(), 0.0f, kTwoPi)});
}
