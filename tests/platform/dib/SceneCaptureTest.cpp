// Captures of windows that hold OpenGL scene viewers. These need an X server (xvfb-run); without
// a display they are skipped.
#include "dib/DibApi.h"
#include "services/ClipboardService.h"
#include "support/NeedsDisplay.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMimeData>
#include <QSet>
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>

// The GL driver frees its allocations by unloading itself at exit, after which the leak checker
// cannot tell whose they were; the capture code itself is leak-checked by platform_dib_tests.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

bool hasDisplay = false;

// Runs the event loop until `done` holds; the ceiling only keeps a broken test from hanging.
template <typename Condition>
bool SpinEventLoopUntil(Condition done)
{
    constexpr qint64 kCeilingMs = 60000;
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < kCeilingMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

bool glFailed = false;

void RecordGlFailure(const SbString /*message*/, SoQt::FatalErrors /*code*/, void* /*data*/)
{
    glFailed = true;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 100 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

struct CapturedScene {
    int colours = 0;
    int red = 0;
    int area = 1;
};

// The viewer's area in a capture of the main window's client area.
CapturedScene CaptureScene(QMainWindow& main, const QWidget& gl)
{
    CapturedScene scene;
    const auto dib = CopyWindowToDIB(&main, PW_CLIENT);
    if (dib == nullptr) {
        return scene;
    }
    const QRect area(gl.mapTo(&main, QPoint(0, 0)), gl.size());
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = dib->Image().pixel(x, y);
            colours.insert(pixel);
            scene.red += IsRed(pixel) ? 1 : 0;
        }
    }
    scene.colours = colours.size();
    scene.area = std::max(area.width() * area.height(), 1);
    return scene;
}

TEST(SceneCapture, AViewerWindowCaptureHoldsTheScene)
{
    if (!hasDisplay) {
        SKIP_OR_FAIL_WITHOUT("an X server");
    }
    QMainWindow main;
    main.resize(320, 240);
    SoQt::init(&main);
    SoQt::setFatalErrorHandler(RecordGlFailure, nullptr);
    auto* holder = new QWidget;
    main.setCentralWidget(holder);
    auto* root = new SoSeparator;
    root->ref();
    auto* color = new SoBaseColor;
    color->rgb.setValue(1.0f, 0.0f, 0.0f);
    root->addChild(color);
    root->addChild(new SoCube);
    {
        SoQtExaminerViewer viewer(holder);
        viewer.setSceneGraph(root);
        viewer.setBackgroundColor(SbColor(0.0f, 0.0f, 0.0f));
        main.show();
        const QWidget* gl = viewer.getGLWidget();
        ASSERT_TRUE(SpinEventLoopUntil([&] { return gl->isVisible() && !gl->size().isEmpty(); }));
        viewer.viewAll();
        viewer.scheduleRedraw();
        CapturedScene seen;
        const bool drawn = SpinEventLoopUntil([&] {
            seen = CaptureScene(main, *gl);
            return glFailed || seen.red > seen.area / 50;
        });
        ASSERT_FALSE(glFailed);
        EXPECT_TRUE(drawn) << "the cube's pixels are in the capture: " << seen.red << " red of " << seen.area;
        EXPECT_GT(seen.colours, 1) << "the scene area is not all one colour";
    }
    root->unref();
}

TEST(SceneCapture, TheSystemClipboardTakesAPictureAndText)
{
    if (!hasDisplay) {
        SKIP_OR_FAIL_WITHOUT("an X server");
    }
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    Clipboard().Put(ClipboardContent{picture, "Beam data"});
    EXPECT_TRUE(Clipboard().HasPicture());
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("Beam data"));
    Clipboard().Empty();
    EXPECT_FALSE(Clipboard().HasPicture());
}

} // namespace

int main(int argc, char** argv)
{
    hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!hasDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
