/*
 * Creates the pixel surface of an off-screen bitmap and converts between its logical size and its
 * device pixels. The image carries the device pixel ratio from creation on, and the other
 * functions take the ratio from the image rather than from the screen, so a later change of the
 * screen does not affect them.
 */
#include "mfc/CBitmap.h"

#include <QGuiApplication>
#include <QtMath>

namespace {

// Coordinates stay within 16 bits and one bitmap within 1 GiB, so a size read from a damaged
// file fails here instead of exhausting memory.
constexpr int kLargestSide = 32767;
constexpr long long kLargestPixelCount = 256LL * 1024 * 1024;

bool IsAcceptedSize(int width, int height)
{
    // Both limits are needed: 16384 x 16384 is exactly 2^28 pixels and passes, while 32767 x 32767
    // has acceptable sides but about four times too many pixels.
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
           static_cast<long long>(width) * height <= kLargestPixelCount;
}

qreal ScreenPixelRatio()
{
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui != nullptr ? gui->devicePixelRatio() : 1.0;
}

} // namespace

QRect SourcePixels(const QImage& source, POINT origin, QSize size)
{
    const qreal ratio = source.devicePixelRatio();
    // Rounds outwards so that partly covered pixels are included: at ratio 1.5, origin 3 and width
    // 5 span 4.5 to 12, which becomes 4 to 12.
    return QRectF(origin.x * ratio, origin.y * ratio, size.width() * ratio, size.height() * ratio).toAlignedRect();
}

BOOL CBitmap::CreateCompatibleBitmap(const CDC* /*reference*/, int width, int height)
{
    if (surface_ != nullptr || !IsAcceptedSize(width, height)) {
        return FALSE;
    }
    const qreal ratio = ScreenPixelRatio();
    // Rounded up so the last logical pixel is fully covered: 101 at ratio 1.5 is 151.5 and takes
    // 152 pixels.
    QImage image(qCeil(width * ratio), qCeil(height * ratio), QImage::Format_RGB32);
    if (image.isNull()) {
        return FALSE;
    }
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    surface_ = std::make_shared<QImage>(std::move(image));
    return TRUE;
}

BOOL CBitmap::GetBitmap(BITMAP* info) const
{
    if (surface_ == nullptr || info == nullptr) {
        return FALSE;
    }
    const qreal ratio = surface_->devicePixelRatio();
    *info = BITMAP{qRound(surface_->width() / ratio), qRound(surface_->height() / ratio)};
    return TRUE;
}

QImage CBitmap::ToImage() const
{
    // The copy shares its pixels until one side is written, so later drawing on the bitmap does
    // not change it.
    return surface_ != nullptr ? *surface_ : QImage();
}
