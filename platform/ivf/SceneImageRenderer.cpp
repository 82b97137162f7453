/*
 * Draws the scene once with an offscreen renderer and copies the pixels into a QImage, turning the
 * rows over; an empty size gives a null image.
 */
#include "ivf/SceneImageRenderer.h"

#include "ivf/EglOffscreenContext.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoOffscreenRenderer.h>
#include <Inventor/nodes/SoNode.h>

#include <cstring>

QImage RenderSceneToImage(SoNode& scene, const QSize& size, const SbColor& background)
{
    if (size.isEmpty()) {
        return {};
    }
    InstallEglOffscreenContexts();
    SoOffscreenRenderer renderer{SbViewportRegion(static_cast<short>(size.width()), static_cast<short>(size.height()))};
    renderer.setComponents(SoOffscreenRenderer::RGB);
    renderer.setBackgroundColor(background);
    if (!renderer.render(&scene)) {
        return {};
    }
    // The renderer's rows run bottom-up, three bytes a pixel.
    const unsigned char* pixels = renderer.getBuffer();
    QImage image(size, QImage::Format_RGB888);
    const int rowBytes = size.width() * 3;
    for (int y = 0; y < size.height(); ++y) {
        std::memcpy(image.scanLine(size.height() - 1 - y), pixels + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<std::size_t>(rowBytes));
    }
    return image;
}
