#pragma once

#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

// The size of the buffers software GL on X draws a GL area's frames into. It takes them from the
// area's native window when the context is first made current on it and again only after a
// buffer swap, so a frame drawn after a resize that came between can land in buffers of the old
// size. A hidden area's native window would keep its old size until the area shows, so it is
// given the new size before the area sees the resize, which is when the area makes its context
// current: an area shown for the first time then draws its first frame whole.
class GlSurfaceSize : public QObject {
public:
    explicit GlSurfaceSize(QWidget& area);

    // Called before a frame is drawn at `current`: whether the frame would land in buffers of
    // another size.
    bool StaleFor(const QSize& current);
    void Swapped() { buffers_.reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buffers' size: `size` when the driver takes them now, as it does after a swap.
    const QSize& BuffersTakenAt(const QSize& size);

    std::optional<QSize> buffers_;
};
