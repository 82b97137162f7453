// Text in the windows is large enough to read, and texts stand clear of each other.
#include "acceptance/ProgramSession.h"
#include "mfc/FontMapping.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The longest vertical run of ink in the region: the stem of a capital or a digit in a row of text.
template <typename IsInk>
int TallestStroke(const QImage& image, const QRect& region, IsInk isInk)
{
    int tallest = 0;
    const QRect inside = region.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int run = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            run = isInk(image.pixel(x, y)) ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

int TallestDarkStroke(const QImage& image, const QRect& region)
{
    return TallestStroke(image, region, [](QRgb pixel) { return qGray(pixel) < 96; });
}

// The sample with its Rectangular window, and a second window opened by its key.
void OpenBesideTheSample(ProgramSession& session, const char* key)
{
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(key);
    ASSERT_EQ(session.Windows().size(), 2u);
}

// The first row of the middle third with a pixel of the map's lowest band (dark purple).
int TopOfTheMap(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x) {
            const QColor colour(image.pixel(x, y));
            if (colour.red() > 60 && colour.blue() > 60 && colour.green() < 40) {
                return y;
            }
        }
    }
    return image.height();
}

// The Topographic view at its default size: "180°" above the map has digits at least 9 px tall.
TEST(ReadableText, TopographicDegreeLabelsHaveDigitsAtLeastNinePixelsTall)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F6"));
    QImage view;
    ASSERT_TRUE(session.WaitUntil([&] {
        view = session.GrabView(1);
        return TopOfTheMap(view) < view.height();
    })) << "the map never showed";
    const QRect aboveTheMap(view.width() / 3, 0, view.width() / 3, TopOfTheMap(view));
    EXPECT_GE(TallestStroke(view, aboveTheMap, [](QRgb pixel) { return qGray(pixel) > 128; }), 9);
}

TEST(ReadableText, BeamStatisticsHeadingsHaveCapitalsAtLeastNinePixelsTall)
{
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F7"));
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
    ASSERT_NO_FATAL_FAILURE(OpenBesideTheSample(session, "F3"));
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
