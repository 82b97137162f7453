// Captures of windows that hold OpenGL scene viewers. These need an X server (xvfb-run); without
// a display they are skipped.
#include "dib/DibApi.h"
#include "services/ClipboardService.h"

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
#include <clocale>
#include <gtest/gtest.h>

// The GL driver frees its allocations by unloading itself at exit, after which the leak checker
// cannot tell whose they were; the capture code itself is leak-checked by platform_dib_tests.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

// Set once in main before the tests run; each test reads it to decide whether to skip.
bool hasDisplay = false;

// processEvents returns as soon as nothing is pending, so it is called again until the time is up.
// That gives timers and delayed redraws a chance to run.
void SpinEventLoop(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Lets the toolkit's error callback, which has no access to the test's locals, report to the
// assertion made after the redraws.
bool glFailed = false;

void RecordGlFailure(const SbString /*message*/, SoQt::FatalErrors /*code*/, void* /*data*/)
{
    glFailed = true;
}

// Lighting shades the cube's faces, so a range is accepted: (180, 0, 0) counts as red, while the
// black background does not.
bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 100 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

TEST(SceneCapture, AViewerWindowCaptureHoldsTheScene)
{
    if (!hasDisplay) {
        GTEST_SKIP() << "needs an X server";
    }
    QMainWindow main;
    main.resize(320, 240);
    SoQt::init(&main);
    SoQt::setFatalErrorHandler(RecordGlFailure, nullptr);
    auto* holder = new QWidget;
    main.setCentralWidget(holder);
    auto* root = new SoSeparator;
    // The test holds its own reference, so the scene outlives the viewer and goes at the unref
    // below.
    root->ref();
    auto* color = new SoBaseColor;
    color->rgb.setValue(1.0f, 0.0f, 0.0f);
    root->addChild(color);
    root->addChild(new SoCube);
    {
        // The inner scope destroys the viewer while its parent widget and the scene still exist.
        SoQtExaminerViewer viewer(holder);
        viewer.setSceneGraph(root);
        viewer.setBackgroundColor(SbColor(0.0f, 0.0f, 0.0f));
        main.show();
        SpinEventLoop(200);
        viewer.viewAll();
        viewer.scheduleRedraw();
        SpinEventLoop(300);
        ASSERT_FALSE(glFailed);

        const auto dib = CopyWindowToDIB(&main, PW_CLIENT);
        ASSERT_NE(dib, nullptr);
        const QWidget* gl = viewer.getGLWidget();
        // The window has no menu bar, so positions within main are also positions in the client
        // capture.
        const QRect area(gl->mapTo(&main, QPoint(0, 0)), gl->size());
        QSet<QRgb> colors;
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = dib->Image().pixel(x, y);
                colors.insert(pixel);
                red += IsRed(pixel) ? 1 : 0;
            }
        }
        EXPECT_GT(colors.size(), 1) << "the scene area is not all one colour";
        // Asks for more than 2 percent of the area: an area of 300x200 would need over 1200 red
        // pixels.
        EXPECT_GT(red, area.width() * area.height() / 50) << "the cube's pixels are in the capture";
    }
    root->unref();
}

TEST(SceneCapture, TheSystemClipboardTakesAPictureAndText)
{
    if (!hasDisplay) {
        GTEST_SKIP() << "needs an X server";
    }
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // One Put offers both forms together, so neither may displace the other.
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
        // Must come before QApplication is constructed, which is when the platform plugin is
        // chosen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // On Unix, QApplication adopts the user's locale, so the numeric part is put back afterwards
    // to keep the decimal point a period.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
