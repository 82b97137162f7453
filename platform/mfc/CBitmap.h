#pragma once

#include "mfc/CGdiObject.h"
#include "mfc/GdiTypes.h"

#include <QImage>
#include <memory>

class CDC;

// The pixels of `source` that a copy of `size` logical pixels from `origin` reads.
QRect SourcePixels(const QImage& source, POINT origin, QSize size);

// An off-screen bitmap: a 32-bit image that a memory device context draws into, in logical pixels
// at the screen's device pixel ratio, so that what it holds is as sharp as the screen.
class CBitmap : public CGdiObject {
public:
    // A black bitmap of the given size; FALSE (and no bitmap) when a side is not positive or above
    // 32767, the whole above 2^28 pixels, or the memory cannot be had.
    BOOL CreateCompatibleBitmap(const CDC* reference, int width, int height);
    // Width and height in logical pixels; FALSE before creation.
    BOOL GetBitmap(BITMAP* info) const;
    // The pixels as they are now; a null image before creation.
    QImage ToImage() const;
    // The pixels shared with the memory device contexts that draw into them.
    const std::shared_ptr<QImage>& Surface() const { return surface_; }

protected:
    bool IsCreated() const override { return surface_ != nullptr; }
    void Release() override { surface_.reset(); }

private:
    std::shared_ptr<QImage> surface_;
};
