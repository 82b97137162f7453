#pragma once

#include "support/TemporaryFolder.h"

#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

// Where a test leaves pictures for a person to look at: the folder TAV_PICTURE_DIR names, to keep
// them, else a temporary folder of the test's own, so that runs side by side never share a file.
class PictureFolder {
public:
    std::string PathOf(const std::string& name) const
    {
        const char* kept = std::getenv("TAV_PICTURE_DIR");
        return (kept != nullptr ? std::string(kept) : temporary_.Path()) + "/" + name;
    }
    bool Save(const QImage& picture, const std::string& name) const
    {
        return picture.save(QString::fromStdString(PathOf(name)));
    }

private:
    TemporaryFolder temporary_;
};

// The distinct colours of a region of a picture (all of it when the region is empty), up to a
// limit: a region that shows a drawing or a text holds more than one.
inline int DistinctColours(const QImage& picture, QRect region = {}, int limit = 16)
{
    region = region.isEmpty() ? picture.rect() : region.intersected(picture.rect());
    std::set<QRgb> colours;
    for (int y = region.top(); y <= region.bottom() && static_cast<int>(colours.size()) < limit; ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            colours.insert(picture.pixel(x, y) | 0xFF000000u);
        }
    }
    return static_cast<int>(colours.size());
}

// A picture of a window shows the text of each of its edit boxes that holds one.
inline void ExpectEditTextsShown(const QImage& picture, const QWidget& window)
{
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (edit->isVisible() && !edit->text().isEmpty()) {
            const QRect shown(edit->mapTo(&window, QPoint(0, 0)), edit->size());
            EXPECT_GT(DistinctColours(picture, shown), 1) << "the box of \"" << edit->text().toStdString() << "\" is blank";
        }
    }
}
