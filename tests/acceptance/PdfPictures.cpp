/*
 * Takes the pictures out of a PDF with an external tool and measures how far two pictures differ.
 * LargestPdfPicture runs the tool and keeps the result with the most pixels. BlocksApart compares
 * two pictures block by block through MeanOfBlock, so noise in single pixels averages out before
 * the tolerance is applied.
 */
#include "acceptance/PdfPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdlib>

QImage LargestPdfPicture(const std::string& pdfPath, const std::string& scratch)
{
    const QString prefix = QString::fromStdString(scratch);
    if (QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QString::fromStdString(pdfPath), prefix}) != 0) {
        return {};
    }
    const QFileInfo where(prefix);
    const QDir folder = where.dir();
    QImage largest;
    // The prefix must be new to its folder, or pictures left from an earlier call are matched as
    // well.
    for (const QString& name : folder.entryList({where.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name)) {
        const QImage picture(folder.filePath(name));
        if (picture.width() * picture.height() > largest.width() * largest.height()) {
            largest = picture;
        }
    }
    return largest.convertToFormat(QImage::Format_RGB32);
}

namespace {

constexpr int kBlock = 8;
constexpr int kTolerance = 24;

std::array<int, 3> MeanOfBlock(const QImage& picture, int left, int top)
{
    std::array<int, 3> sum{};
    int count = 0;
    // Blocks at the right and bottom edges are cut short: in a picture 20 wide, the one at 16
    // covers columns 16 to 19.
    for (int y = top; y < std::min(top + kBlock, picture.height()); ++y) {
        for (int x = left; x < std::min(left + kBlock, picture.width()); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
            ++count;
        }
    }
    for (int& channel : sum) {
        channel /= std::max(count, 1);
    }
    return sum;
}

} // namespace

long BlocksApart(const QImage& a, const QImage& b)
{
    // Partial blocks count, so 20 x 9 pixels make 3 x 2 = 6 blocks.
    const long blocks = static_cast<long>((a.width() + kBlock - 1) / kBlock) * ((a.height() + kBlock - 1) / kBlock);
    if (a.size() != b.size()) {
        return std::max(blocks, 1L);
    }
    long apart = 0;
    for (int top = 0; top < a.height(); top += kBlock) {
        for (int left = 0; left < a.width(); left += kBlock) {
            const std::array<int, 3> first = MeanOfBlock(a, left, top);
            const std::array<int, 3> second = MeanOfBlock(b, left, top);
            bool differs = false;
            for (std::size_t channel = 0; channel < first.size(); ++channel) {
                // One channel is enough, and the limit itself still passes: 100 against 124 is
                // equal, 100 against 125 is apart.
                differs = differs || std::abs(first[channel] - second[channel]) > kTolerance;
            }
            apart += differs ? 1 : 0;
        }
    }
    return apart;
}
