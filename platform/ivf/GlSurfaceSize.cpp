/*
 * Tracks a GL area's resizes through an event filter, which runs before the area handles them, and
 * records a buffer size only when none is held.
 */
#include "ivf/GlSurfaceSize.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

namespace {

void SizeNativeWindowAhead(QWidget& area, const QSize& size)
{
    QWindow* window = area.windowHandle();
    if (window == nullptr || area.isVisible()) {
        return;
    }
    const QWidget* nativeParent = area.nativeParentWidget();
    // A native child window is placed relative to its nearest native ancestor, which need not be
    // the direct parent.
    const QPoint origin = nativeParent != nullptr ? area.mapTo(nativeParent, QPoint()) : area.pos();
    window->setGeometry(QRect(origin, size));
}

}  // namespace

GlSurfaceSize::GlSurfaceSize(QWidget& area) : QObject(&area)
{
    area.installEventFilter(this);
}

bool GlSurfaceSize::StaleFor(const QSize& current)
{
    return BuffersTakenAt(current) != current;
}

const QSize& GlSurfaceSize::BuffersTakenAt(const QSize& size)
{
    // With 300x200 held, a resize to 400x300 changes nothing here, so StaleFor(400x300) is true
    // until Swapped clears the record.
    if (!buffers_) {
        buffers_ = size;
    }
    return *buffers_;
}

bool GlSurfaceSize::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<const QResizeEvent*>(event)->size();
        SizeNativeWindowAhead(*static_cast<QWidget*>(watched), size);
        BuffersTakenAt(size);
    }
    return false;
}
