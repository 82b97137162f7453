// The pictures the program makes (Save As Bitmap, Copy, Print), its toolbar pictures and its
// stored layouts on a screen of more than normal density. Run by ctest at twice (and, for the
// toolbar, three times) the density (CMakeLists.txt); elsewhere the cases skip.
#include "acceptance/PdfPictures.h"
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/RatioAskedFor.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include "mfc/CMenu.h"
#include "mfc/FrameResources.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolBar>
#include <xcb/xcb.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAtHighDensityOnly = "runs on a screen of more than normal density (see CMakeLists.txt)";

// The picture holds the X server's pixels of this logical screen area, at the screen's full
// resolution: a picture drawn at normal density and enlarged differs along every edge.
void ExpectTheScreensPixels(ProgramSession& session, const QImage& picture, const QRect& area, int ratio)
{
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), area.size() * ratio);
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not read the screen";
    const QImage shown = screen.copy(Pixels::Scaled(area, ratio));
    const long differing = Pixels::Differing(picture.convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_LT(differing, 100 * ratio * ratio) << differing << " pixels differ";
}

// The program on this command line, on a screen of that device pixel ratio.
void StartAtRatio(ProgramSession& session, const std::vector<std::string>& arguments, int ratio)
{
    ASSERT_TRUE(session.Start(arguments));
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
}

void StartWithKindDrawn(ProgramSession& session, const ViewKind& kind, int ratio)
{
    ASSERT_NO_FATAL_FAILURE(StartAtRatio(session, {TAV_SAMPLE}, ratio));
    ASSERT_NO_FATAL_FAILURE(ShowKinds(session, {kind}));
    ASSERT_TRUE(session.ClickWindow(0));
    ASSERT_TRUE(session.WaitUntil([&] { return Pixels::DistinctColours(session.GrabView(0)) > 2; }));
}

class HighDensityPictures : public ::testing::TestWithParam<ViewKind> {};

TEST_P(HighDensityPictures, SaveAsBitmapHoldsTheWindowAtTheScreensFullResolution)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(StartWithKindDrawn(session, GetParam(), ratio));
    const std::string path = session.PathOf("window.bmp");
    session.Expect(ProgramSession::Answer::File(path, "Bitmap"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return !QImage(QString::fromStdString(path)).isNull(); })) << path;
    const QImage saved(QString::fromStdString(path));
    ExpectTheScreensPixels(session, saved, MainClientArea(session), ratio);
    // The file's resolution keeps the picture's printed size: 96 dpi times the ratio.
    EXPECT_EQ(saved.dotsPerMeterX(), std::lround(96.0 * ratio / 0.0254));
    EXPECT_EQ(saved.dotsPerMeterY(), saved.dotsPerMeterX());
}

TEST_P(HighDensityPictures, CopyPutsTheViewAtTheScreensFullResolutionOnTheClipboard)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(StartWithKindDrawn(session, GetParam(), ratio));
    session.PressKey("Ctrl+C");
    const QWidget* view = session.Windows().at(0).view;
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    ExpectTheScreensPixels(session, QApplication::clipboard()->image(), area, ratio);
}

INSTANTIATE_TEST_SUITE_P(AtHighDensity, HighDensityPictures,
                         ::testing::Values(KindNamed("Rectangular"), KindNamed("ThreeDPolar")), ViewKindName());

TEST(HighDensityPrint, PrintsTheWindowAtTheScreensFullResolution)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(StartWithKindDrawn(session, KindNamed("ThreeDPolar"), ratio));
    const std::string path = session.PathOf("printed.pdf");
    session.Expect(ProgramSession::Answer::PrintToFile(path));
    ASSERT_TRUE(session.ChooseMenu({"File", "Print..."}));
    ASSERT_TRUE(session.WaitUntil([&] { return fs::exists(path) && fs::file_size(path) > 1000; })) << path;
    EXPECT_EQ(LargestPdfPicture(path, session.PathOf("picture")).size(), MainClientArea(session).size() * ratio);
}

// The button's picture as the screen shows it matches its picture drawn from its SVG at the
// screen's ratio: the opaque pixels of the drawing, at the best place inside the button, take
// their colours from it. A picture drawn smaller and enlarged misses along its edges.
double ShareMissing(const QImage& drawn, const QImage& button)
{
    int opaque = 0;
    int fewest = drawn.width() * drawn.height();
    for (int top = 0; top + drawn.height() <= button.height(); ++top) {
        for (int left = 0; left + drawn.width() <= button.width(); ++left) {
            int missing = 0;
            opaque = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb want = drawn.pixel(x, y);
                    if (qAlpha(want) < 255) {
                        continue;
                    }
                    ++opaque;
                    const QRgb got = button.pixel(left + x, top + y);
                    const int apart = std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                                      std::abs(qBlue(want) - qBlue(got));
                    missing += apart > 24 ? 1 : 0;
                }
            }
            fewest = std::min(fewest, missing);
        }
    }
    return opaque > 0 ? static_cast<double>(fewest) / opaque : 1.0;
}

QImage DrawnFromSvg(const char* path, const QSize& size)
{
    QImage drawn(size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    QSvgRenderer(QString::fromUtf8(path)).render(&painter);
    return drawn;
}

TEST(HighDensityToolBar, ButtonPicturesAreDrawnFromTheirSvgAtTheScreensRatio)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(StartAtRatio(session, {TAV_SAMPLE}, ratio));
    const QImage screen = ScreenOfTheXServer(session.PathOf("screen.png"));
    ASSERT_FALSE(screen.isNull());
    auto* bar = session.MainWindow()->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    int checked = 0;
    for (QAction* action : bar->actions()) {
        QWidget* button = action->isSeparator() ? nullptr : bar->widgetForAction(action);
        const auto* image = FindResource<ButtonImageResource>(CommandOfAction(action));
        if (button == nullptr || image == nullptr || !action->isEnabled()) {
            continue;
        }
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QImage drawn = DrawnFromSvg(image->path, bar->iconSize() * ratio);
        EXPECT_LT(ShareMissing(drawn, screen.copy(Pixels::Scaled(place, ratio))), 0.02) << action->toolTip().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// The window's place on the screen in device pixels, as the X server has it.
QRect XGeometry(const QWidget& window)
{
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                                    xcb_disconnect);
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> geometry(
        xcb_get_geometry_reply(connection.get(), xcb_get_geometry(connection.get(), id), nullptr), std::free);
    if (geometry == nullptr) {
        return {};
    }
    std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void*)> origin(
        xcb_translate_coordinates_reply(connection.get(),
                                        xcb_translate_coordinates(connection.get(), id, geometry->root, 0, 0), nullptr),
        std::free);
    return origin == nullptr ? QRect() : QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::vector<QRect> Placements(const ProgramSession& session)
{
    std::vector<QRect> placements;
    for (const ProgramSession::ViewWindow& window : session.Windows()) {
        placements.push_back(window.placement);
    }
    return placements;
}

// A workspace written at normal density: its placements are logical pixels, so at a higher
// density the windows stand at the same places in them, each pixel of them `ratio` device pixels.
TEST(HighDensityLayouts, AFileSavedAtNormalDensityOpensAtItsLogicalPlaces)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    PublishedWorkspace workspace;
    workspace.Add(KindNamed("Rectangular"), {10, 20, 430, 380});
    workspace.Add(KindNamed("Power"), {440, 30, 900, 410});
    const std::string path = session.PathOf("normal.kvd");
    ASSERT_TRUE(workspace.Save(path));
    ASSERT_NO_FATAL_FAILURE(StartAtRatio(session, {path}, ratio));
    EXPECT_EQ(Placements(session), (std::vector<QRect>{QRect(10, 20, 420, 360), QRect(440, 30, 460, 380)}));
    // The file's main window placement, 1200 x 900 at the screen's corner.
    const QMainWindow* main = session.MainWindow();
    EXPECT_EQ(main->frameGeometry(), QRect(0, 0, 1200, 900));
    EXPECT_EQ(XGeometry(*main), Pixels::Scaled(main->geometry(), ratio));
}

// Moved and resized at the higher density, the windows reopen where they were left, from the
// workspace file and, for a new window, from the profile.
TEST(HighDensityLayouts, ALayoutSavedAtHighDensityReopensAtTheSamePlaceAndSize)
{
    if (RatioAskedFor() < 2) {
        GTEST_SKIP() << kAtHighDensityOnly;
    }
    const int ratio = RatioAskedFor();
    ProgramSession session;
    ASSERT_NO_FATAL_FAILURE(StartAtRatio(session, {TAV_SAMPLE}, ratio));
    session.PressKey("F9");
    ASSERT_EQ(session.Windows().size(), 2u);
    // Where a person drags the windows and the main window to.
    const std::vector<QRect> left = {QRect(31, 17, 455, 333), QRect(503, 41, 517, 401)};
    for (std::size_t i = 0; i < left.size(); ++i) {
        SubWindowOf(session, i)->setGeometry(left[i]);
    }
    QMainWindow* main = session.MainWindow();
    main->setGeometry(QRect(13, 9, 1111, 877));
    session.Settle();
    ASSERT_EQ(Placements(session), left);
    const QRect mainLeft = main->frameGeometry();
    const std::string path = session.PathOf("dense.kvd");
    SaveWorkspaceAs(session, path);
    main->setGeometry(QRect(0, 0, 1000, 800));
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    session.Expect(ProgramSession::Answer::File(path, "Data"));
    ASSERT_TRUE(session.ChooseMenu({"File", "Open..."}));
    EXPECT_EQ(Placements(session), left);
    EXPECT_EQ(main->frameGeometry(), mainLeft);
    EXPECT_EQ(XGeometry(*main), Pixels::Scaled(main->geometry(), ratio));
    ASSERT_TRUE(session.CloseWindow(0));
    session.PressKey("F2");
    ASSERT_EQ(session.Windows().size(), 2u);
    EXPECT_EQ(session.Windows()[1].placement, left[0]) << "a new window takes the profile's place";
}

} // namespace
