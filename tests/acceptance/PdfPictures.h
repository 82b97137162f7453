#pragma once

#include <QImage>
#include <string>

// The largest picture a PDF file holds, as pdfimages (poppler-utils) takes it out, in RGB32; null
// when the file holds none. `scratch` is a path prefix the pictures may be written to.
QImage LargestPdfPicture(const std::string& pdfPath, const std::string& scratch);

// How many 8 x 8 blocks of two pictures of one size differ in their mean colour by more than a
// lossy compression of a printed picture moves it; every block when the sizes differ.
long BlocksApart(const QImage& a, const QImage& b);
