#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

// A device-independent bitmap: a picture that can be packed as a Windows bitmap (information
// header followed by the pixel rows, 24 bits per pixel, bottom row first, rows padded to 4 bytes).
class Dib {
public:
    // Null for a null image.
    static std::unique_ptr<Dib> FromImage(const QImage& image);

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Bytes of one packed pixel row.
    std::uint32_t RowStride() const;
    // The 40-byte information header and the rows, as a bitmap file holds them after its own
    // header; empty when the picture is too large to be described.
    std::vector<std::uint8_t> Pack() const;

private:
    explicit Dib(QImage image) : image_(std::move(image)) {}

    QImage image_;
};
