/*
 * Scales the picture up or down until it fills the page in one direction: 200 x 100 on a 1000 x
 * 1000 page becomes 1000 x 500.
 */
#include "dib/PageLayout.h"

QRect BestFitRect(const QSize& picture, const QRect& page)
{
    if (picture.isEmpty() || page.isEmpty()) {
        return QRect();
    }
    const QSize fitted = picture.scaled(page.size(), Qt::KeepAspectRatio);
    QRect rect(QPoint(0, 0), fitted);
    rect.moveCenter(page.center());
    return rect;
}
