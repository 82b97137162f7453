#pragma once

#include "support/TemporaryFolder.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <string>
#include <vector>

// The pages of a PDF file as pictures (pdftoppm, poppler-utils) at a low resolution; none when
// the file cannot be read.
inline std::vector<QImage> PdfPages(const std::string& pdfPath, int dotsPerInch = 24)
{
    const TemporaryFolder pages;
    const QString prefix = QString::fromStdString(pages.Path() + "/page");
    QProcess::execute("pdftoppm", {"-r", QString::number(dotsPerInch), "-png", QString::fromStdString(pdfPath), prefix});
    std::vector<QImage> images;
    const QDir folder(QString::fromStdString(pages.Path()));
    for (const QString& name : folder.entryList({"page*.png"}, QDir::Files, QDir::Name)) {
        images.emplace_back(folder.filePath(name));
    }
    return images;
}

// The smallest rectangle holding every pixel of a page that is not white: what was printed.
inline QRect PrintedArea(const QImage& page)
{
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (QColor(page.pixel(x, y)).lightness() < 250) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}
