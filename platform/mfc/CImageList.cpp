/*
 * Keeps pixmaps of one common size, which Create must set before Add accepts anything.
 */
#include "mfc/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT, int initial, int)
{
    if (cx <= 0 || cy <= 0) {
        return FALSE;
    }
    size_ = QSize(cx, cy);
    images_.clear();
    // A negative count would become a huge size_t, so it is raised to 0.
    images_.reserve(static_cast<std::size_t>(std::max(initial, 0)));
    return TRUE;
}

int CImageList::Add(const QImage& image)
{
    if (size_.isEmpty()) {
        return -1;
    }
    // The image is stretched to fill the size exactly, even if its proportions change.
    images_.push_back(QPixmap::fromImage(image.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return GetImageCount() - 1;
}

QPixmap CImageList::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? images_[static_cast<std::size_t>(index)] : QPixmap();
}

void CImageList::DeleteImageList()
{
    size_ = QSize();
    images_.clear();
}
