// The texts Qt lays out in points (the menu bar, the status bar, titles, message boxes) scale with
// the windows: at the program's whole pixel ratio their glyphs are as tall as the same texts in
// the same face at 96 dpi, drawn at that ratio, whatever dpi the screen reports or factor the
// desktop asks for. ctest runs it on the suite's own screen and again on screens of 120, 144, 168
// and 192 dpi and with the desktop's factors of 1.25, 1.5, 1.75 and 2 (CMakeLists.txt).
#include "acceptance/ProgramSession.h"
#include "acceptance/RatioAskedFor.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

constexpr double kNormalDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

bool RowHasInk(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 96) {
            return true;
        }
    }
    return false;
}

// The rows from the highest to the lowest dark pixel.
int InkHeight(const QImage& image)
{
    int top = 0;
    while (top < image.height() && !RowHasInk(image, top)) {
        ++top;
    }
    int bottom = image.height() - 1;
    while (bottom >= top && !RowHasInk(image, bottom)) {
        --bottom;
    }
    return bottom - top + 1;
}

// The text in the widget's face at its point size laid out at 96 dpi, drawn at the ratio.
int InkHeightAtNormalDpi(const QWidget& widget, const QString& text, int ratio)
{
    QFont font = widget.font();
    font.setPixelSize(qRound(font.pointSizeF() * kNormalDpi / kPointsPerInch));
    const QSize size(QFontMetrics(font).horizontalAdvance(text) + 8, QFontMetrics(font).height() * 2);
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(), size), Qt::AlignCenter, text);
    painter.end();
    return InkHeight(image);
}

QString MenuTitles(const QMenuBar& menuBar)
{
    QStringList titles;
    for (const QAction* action : menuBar.actions()) {
        titles << action->text().remove(QLatin1Char('&'));
    }
    return titles.join(QLatin1Char(' '));
}

TEST(DesktopScale, TextsInPointsScaleWithTheWindows)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const int ratio = RatioAskedFor();
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
    QMenuBar& menuBar = *session.MainWindow()->menuBar();
    QStatusBar& statusBar = *session.MainWindow()->statusBar();
    const QString status = QString::fromStdString(session.StatusPane(0));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(InkHeight(menuBar.grab().toImage()), InkHeightAtNormalDpi(menuBar, MenuTitles(menuBar), ratio));
    EXPECT_EQ(InkHeight(statusBar.grab().toImage()), InkHeightAtNormalDpi(statusBar, status, ratio));
}

} // namespace
