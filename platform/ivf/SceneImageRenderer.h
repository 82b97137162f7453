#pragma once

#include <Inventor/SbColor.h>

#include <QImage>
#include <QSize>

class SoNode;

// Renders a scene graph into an image without any window, through an EGL pbuffer context of our
// own (works with and without an X display, and while viewers are alive in the process). The
// scene needs its own camera and lights. A null image means no GL context could be made.
QImage RenderSceneToImage(SoNode& scene, const QSize& size, const SbColor& background);
