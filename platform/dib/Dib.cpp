/*
 * Keeps a picture as a 32-bit QImage and serialises it on request into an information header and
 * 24-bit rows. FromImage converts every picture to one pixel format, which is what lets Pack read
 * its scan lines as QRgb values. Header numbers are written byte by byte, low byte first, whatever
 * the host's byte order.
 */
#include "dib/Dib.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr double kLogicalDotsPerInch = 96.0;
constexpr double kMetresPerInch = 0.0254;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

// 96 dots per inch for each logical pixel: a picture taken at the screen's full resolution keeps
// the size it shows at.
std::uint32_t PixelsPerMetre(qreal devicePixelRatio)
{
    // Ratio 1 gives 3779.53, rounded to 3780; ratio 2 gives 7559.
    return static_cast<std::uint32_t>(std::lround(kLogicalDotsPerInch * devicePixelRatio / kMetresPerInch));
}

} // namespace

std::unique_ptr<Dib> Dib::FromImage(const QImage& image)
{
    if (image.isNull()) {
        return nullptr;
    }
    return std::unique_ptr<Dib>(new Dib(image.convertToFormat(QImage::Format_RGB32)));
}

std::uint32_t Dib::RowStride() const
{
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, a width of 4 stays at
    // 12.
    return (static_cast<std::uint32_t>(image_.width()) * 3 + 3) & ~std::uint32_t{3};
}

std::vector<std::uint8_t> Dib::Pack() const
{
    // Multiplied in 64 bits so that a huge picture is detected instead of wrapping to a small
    // size. The limit also leaves room for the headers in a 32-bit file size.
    const std::uint64_t bitsSize = static_cast<std::uint64_t>(RowStride()) * static_cast<std::uint64_t>(image_.height());
    if (bitsSize > std::numeric_limits<std::uint32_t>::max() / 2) {
        return {};
    }
    std::vector<std::uint8_t> packed;
    packed.reserve(kInfoHeaderSize + bitsSize);
    PutU32(packed, kInfoHeaderSize);
    PutU32(packed, static_cast<std::uint32_t>(image_.width()));
    // A positive height declares the rows bottom first, so it must agree with the direction of the
    // loop below.
    PutU32(packed, static_cast<std::uint32_t>(image_.height()));
    PutU16(packed, 1);
    PutU16(packed, kBitsPerPixel);
    // Zero means uncompressed rows.
    PutU32(packed, 0);
    PutU32(packed, static_cast<std::uint32_t>(bitsSize));
    const std::uint32_t resolution = PixelsPerMetre(image_.devicePixelRatio());
    PutU32(packed, resolution);
    PutU32(packed, resolution);
    PutU32(packed, 0);
    PutU32(packed, 0);
    // Between 0 and 3 bytes; a width of 5 gives 16 - 15 = 1.
    const std::uint32_t padding = RowStride() - static_cast<std::uint32_t>(image_.width()) * 3;
    for (int y = image_.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            // The format stores blue first, the reverse of the usual RGB order.
            packed.push_back(static_cast<std::uint8_t>(qBlue(row[x])));
            packed.push_back(static_cast<std::uint8_t>(qGreen(row[x])));
            packed.push_back(static_cast<std::uint8_t>(qRed(row[x])));
        }
        packed.insert(packed.end(), padding, 0);
    }
    return packed;
}
