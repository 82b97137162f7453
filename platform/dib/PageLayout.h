#pragma once

#include <QRect>
#include <QSize>

// The largest rectangle of the picture's proportions that fits the page, centred on it; empty
// for an empty picture or page.
QRect BestFitRect(const QSize& picture, const QRect& page);
