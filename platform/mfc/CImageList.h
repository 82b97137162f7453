#pragma once

#include "win32/WinTypes.h"

#include <QImage>
#include <QPixmap>
#include <vector>

// A list of equally sized images (icons) that list controls draw beside their items.
class CImageList {
public:
    // Images of cx by cy pixels; the colour flags and counts only reserve room.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Scales the image to the list's size; the index of the new image, -1 before Create.
    int Add(const QImage& image);
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    QSize ImageSize() const { return size_; }
    // A null pixmap for an index out of range.
    QPixmap GetImage(int index) const;
    void DeleteImageList();

private:
    QSize size_;
    std::vector<QPixmap> images_;
};
