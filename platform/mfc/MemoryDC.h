#pragma once

#include "mfc/PainterDC.h"

#include <memory>

// An off-screen device context: it draws into the bitmap selected into it. Without a bitmap it
// draws nothing, but it still measures text and serves as the reference of compatible bitmaps.
class MemoryDC : public PainterDC {
public:
    // Readies the context; the reference context (may be null) only names the screen.
    BOOL CreateCompatibleDC(const CDC* reference);
    // Lets go of the selected bitmap.
    BOOL DeleteDC();
    const QImage* SourceImage() const override { return surface_.get(); }

protected:
    CBitmap* SelectBitmap(CBitmap* bitmap) override;
    QPaintDevice* PaintDevice() override { return surface_.get(); }

private:
    CBitmap* selectedBitmap_ = nullptr;
    std::shared_ptr<QImage> surface_;
};
