// Text in the windows is large enough to read, and texts stand clear of each other.
#include "acceptance/ProgramSession.h"
#include "mfc/FontMapping.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The longest vertical run of dark pixels in the region: the stem of a capital in a row of text.
int TallestDarkStroke(const QImage& image, const QRect& region)
{
    int tallest = 0;
    const QRect inside = region.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int run = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            run = qGray(image.pixel(x, y)) < 96 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

TEST(ReadableText, BeamStatisticsHeadingsHaveCapitalsAtLeastNinePixelsTall)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F7");
    ASSERT_EQ(session.Windows().size(), 2u);
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());
    // "Parameter" heads the first column at the list's top left; its P is the tallest stroke.
    EXPECT_GE(TallestDarkStroke(view, QRect(0, 0, 60, 40)), 9);
}

// The Polar view at its default size: the caption of the upper half is drawn whole, with
// nothing written over it (the azimuth goes on a line of its own when both do not fit).
TEST(ReadableText, PolarCaptionStandsWholeAtTheDefaultSize)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F3");
    ASSERT_EQ(session.Windows().size(), 2u);
    session.Settle();
    const QImage view = session.GrabView(1);
    ASSERT_FALSE(view.isNull());

    LOGFONT logFont{};
    logFont.lfHeight = 15;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "Arial");
    const auto font = ResolveFont(logFont);
    ASSERT_NE(font, nullptr);
    const QString caption = QStringLiteral("Amplitude (Relative units)");
    const int width = QFontMetrics(font->font).horizontalAdvance(caption);
    QImage alone(width, font->metrics.tmHeight, QImage::Format_RGB32);
    alone.fill(Qt::black);
    QPainter painter(&alone);
    painter.setFont(font->font);
    painter.setPen(Qt::green);
    painter.drawText(QPoint(0, font->metrics.tmAscent), caption);
    painter.end();

    // The plot starts after the view's strips of 10 pixels at the left and the top.
    constexpr int kStrip = 10;
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const bool expected = qGreen(alone.pixel(x, y)) > 128;
            differing += expected != (qGreen(view.pixel(kStrip + x, kStrip + y)) > 128) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
