#include "mfc/CBitmap.h"

namespace {

// Coordinates stay within 16 bits and one bitmap within 1 GiB, so a size read from a damaged
// file fails here instead of exhausting memory.
constexpr int kLargestSide = 32767;
constexpr long long kLargestPixelCount = 256LL * 1024 * 1024;

bool IsAcceptedSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
           static_cast<long long>(width) * height <= kLargestPixelCount;
}

} // namespace

BOOL CBitmap::CreateCompatibleBitmap(const CDC* /*reference*/, int width, int height)
{
    if (surface_ != nullptr || !IsAcceptedSize(width, height)) {
        return FALSE;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return FALSE;
    }
    image.fill(Qt::black);
    surface_ = std::make_shared<QImage>(std::move(image));
    return TRUE;
}

BOOL CBitmap::GetBitmap(BITMAP* info) const
{
    if (surface_ == nullptr || info == nullptr) {
        return FALSE;
    }
    *info = BITMAP{surface_->width(), surface_->height()};
    return TRUE;
}

QImage CBitmap::ToImage() const
{
    return surface_ != nullptr ? *surface_ : QImage();
}
