/*
 * Checks the surroundings that Qt tests rely on: the offscreen platform, a point as decimal
 * separator, and painting into an image without a window.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

TEST(QtHarness, RunsHeadlessWithCNumerics)
{
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The temporary painter ends with this statement, before the pixels are read.
    QPainter(&image).fillRect(0, 0, 4, 4, Qt::red);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 0));
}
