// The program on a screen of twice the density: every window kind drawn at the screen's full
// resolution, as large as on a screen of normal density. Run by ctest on an Xvfb of 192 dpi and
// with QT_SCALE_FACTOR=2 (CMakeLists.txt); elsewhere the cases skip.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr qreal kDensity = 2.0;

// Aligned 2x2 blocks of device pixels that are not one colour, in a region: detail finer than a
// logical pixel, which a picture drawn at normal density and enlarged never has.
int FineBlocks(const QImage& image, const QRect& region)
{
    int fine = 0;
    const QRect inside = region.intersected(image.rect());
    for (int y = inside.top() & ~1; y + 1 <= inside.bottom(); y += 2) {
        for (int x = inside.left() & ~1; x + 1 <= inside.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            fine += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner
                        ? 1
                        : 0;
        }
    }
    return fine;
}

bool AtTwiceTheDensity()
{
    return qEnvironmentVariable("TAV_XVFB_DPI") == "192" || qEnvironmentVariable("QT_SCALE_FACTOR") == "2";
}

class HighDensity : public ::testing::TestWithParam<ViewKind> {};

// The window's picture as the X server shows it holds twice its size in device pixels, with
// detail finer than a logical pixel across it: text and plot drawn at full resolution, and a
// scene filling its whole window rather than a quarter of it.
TEST_P(HighDensity, EachKindDrawsAtTheScreensFullResolution)
{
    if (!AtTwiceTheDensity()) {
        GTEST_SKIP() << "runs on a screen of twice the density (see CMakeLists.txt)";
    }
    const ViewKind& kind = GetParam();
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), kDensity);
    ASSERT_NO_FATAL_FAILURE(ShowKinds(session, {kind}));
    const QWidget* view = session.Windows().at(0).view;
    ASSERT_NE(view, nullptr);
    const QSize logical = view->size();
    QImage shown;
    const bool whole = session.WaitUntil([&] {
        shown = session.GrabView(0);
        const QRect image = shown.rect();
        const QRect rightHalf(image.center().x(), 0, image.width() / 2, image.height());
        const QRect bottomHalf(0, image.center().y(), image.width(), image.height() / 2);
        const bool spread = kind.command == ID_NEW_NOTES ||
                            (FineBlocks(shown, rightHalf) >= 20 && FineBlocks(shown, bottomHalf) >= 20);
        return FineBlocks(shown, image) >= 100 && spread;
    });
    EXPECT_EQ(shown.size(), logical * kDensity);
    EXPECT_TRUE(whole) << "drawn at normal density, or in part of the window";
}

INSTANTIATE_TEST_SUITE_P(AtTwiceTheDensity, HighDensity, ::testing::ValuesIn(kViewKinds), ViewKindName());

} // namespace
