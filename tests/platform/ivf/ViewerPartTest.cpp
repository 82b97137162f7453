/*
 * Checks an examiner viewer on a real X display by reading back the pixels it draws. The fixture
 * builds a scene with a camera, a light and a flat red square, hands it to the viewer and waits
 * for the window to be exposed. Tests then change the viewer, camera or colour mapping and count
 * pixels of a given colour. Capture asks for a paint first, while Grab waits for redraws already
 * scheduled.
 */
#include "chart3d/PbCartesianGrid2D.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoMeshFilled.h"
#include "ivf/AutoRedrawPause.h"
#include "ivf/CIvfExaminerViewer.h"
#include "ivf/SceneImageRenderer.h"
#include "ivf/SceneToolkit.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <QGLWidget>
#include <QMenu>
#include <QOpenGLWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An upper limit, not a delay: the wait in Grab ends as soon as no delayed sensor is pending.
constexpr int kSettleCeilingMs = 10000;

// A red square in front of an orthographic camera, shown by an examiner viewer in a window.
class ViewerPartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            // Skipping leaves SetUp early, but TearDown still runs, so it has to cope with a null
            // scene and a viewer that was never created.
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(StartSceneToolkit());
        PoBase::init();
        const float x[] = {-50, 50, -50, 50};
        const float y[] = {-50, -50, 50, 50};
        const float values[] = {1, 1, 1, 1};
        // Two by two points make a single cell, a square 100 units wide centred on the origin.
        grid.setGeometry(2, 2, x, y);
        grid.addValuesSet(0, values);
        const float level = 1;
        const SbColor red(1, 0, 0);
        // The one level equals the value at all four corners, so the whole square takes the one
        // colour.
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 1, &level, &red);
        auto* map = new PoMeshFilled;
        map->setMesh(&grid);
        map->setDataMapping(&mapping);

        scene = new SoSeparator;
        scene->ref();
        camera = new SoOrthographicCamera;
        camera->position = SbVec3f(0, 0, 100);
        // The view is 150 units high, so the square fills two thirds of it and leaves background
        // on every side to count or sample.
        camera->height = 150;
        scene->addChild(camera);
        scene->addChild(new SoDirectionalLight);
        scene->addChild(map);

        window.resize(400, 300);
        ASSERT_TRUE(part.IvfOnCreate(window));
        part.IvfSetSceneGraph(scene);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        // The viewer is taken down before the test gives up its reference to the scene it shows.
        part.IvfOnDestroy();
        if (scene != nullptr) {
            scene->unref();
        }
    }

    // What the viewer's GL area shows after it was asked to paint.
    QImage Capture()
    {
        part.IvfOnPaint();
        return Grab();
    }

    // What the viewer's GL area shows once every redraw it scheduled has run.
    QImage Grab()
    {
        // Redraws are queued as delay sensors, so an empty queue means that the frame about to be
        // grabbed is up to date.
        const bool settled = QTest::qWaitFor(
            [] { return !SoDB::getSensorManager()->isDelaySensorPending(); }, kSettleCeilingMs);
        EXPECT_TRUE(settled) << "a scheduled redraw never ran";
        QWidget* area = part.GetViewer()->getGLWidget();
        // The area may be either of Qt's two GL widget classes, whose grab functions have
        // different names.
        if (auto* legacy = qobject_cast<QGLWidget*>(area)) {
            return legacy->grabFrameBuffer();
        }
        return qobject_cast<QOpenGLWidget*>(area)->grabFramebuffer();
    }

    static int CountPixels(const QImage& image, QRgb color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the alpha byte, so 0xFFFF0000 and 0x00FF0000 both count as red.
                count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
            }
        }
        return count;
    }

    PbCartesianGrid2D grid;
    PbNonLinearDataMapping2 mapping;
    SoSeparator* scene = nullptr;
    SoOrthographicCamera* camera = nullptr;
    QWidget window;
    CIvfExaminerViewer part;
};

}  // namespace

TEST_F(ViewerPartTest, DrawsTheSceneInItsWindowAfterARedraw)
{
    const QImage image = Capture();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 1000);
    EXPECT_GT(CountPixels(image, qRgb(0, 0, 0)), 1000);
}

TEST_F(ViewerPartTest, SetsBackgroundViewingAndHomeOnTheSceneCamera)
{
    part.IvfSetBackgroundColor(SbColor(1, 1, 1));
    const QImage image = Capture();
    // A pixel near the corner lies outside the square and so shows the background.
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);

    EXPECT_EQ(part.IvfGetActiveCamera(), camera);
    part.IvfSetViewing(false);
    EXPECT_FALSE(part.IvfIsViewing());
    part.IvfSetViewing(true);
    EXPECT_TRUE(part.IvfIsViewing());

    part.IvfViewAll();
    const SbVec3f home = camera->position.getValue();
    part.IvfSaveHomePosition();
    // Moves the camera away from the saved position, so the final comparison can pass only if the
    // reset really restores it.
    camera->position = SbVec3f(7, 8, 9);
    part.GetViewer()->resetToHomePosition();
    EXPECT_EQ(camera->position.getValue(), home);
}

TEST_F(ViewerPartTest, PopupMenuIsPreparedBeforeItShowsAndReportsTheChosenItem)
{
    QMenu menu;
    menu.addAction("Clip Legend");
    menu.addAction("Low");
    std::vector<std::string> calls;
    part.SetPopupMenu(
        &menu,
        [&](QMenu& shown) {
            calls.push_back("prepare");
            shown.actions().front()->setEnabled(false);
        },
        [&](const QAction& item) { calls.push_back("chosen " + item.text().toStdString()); });

    // The popup runs its own event loop inside mouseClick below, so the keys must come from a
    // timer started beforehand. It polls every 20 ms until a popup is active, and stops before
    // sending keys so that they go out once.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            answer.stop();
            // The prepare callback has disabled the first item, so a single Down lands on "Low".
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    answer.start(20);
    QWidget* area = part.GetViewer()->getGLWidget();
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, area->rect().center());

    EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "chosen Low"}));
}

TEST_F(ViewerPartTest, ARebuildIsShownOnceItsRedrawPauseEnds)
{
    ASSERT_GT(CountPixels(Capture(), qRgb(255, 0, 0)), 1000);
    const float level = 1;
    const SbColor green(0, 1, 0);
    {
        AutoRedrawPause pause(part.GetViewer());
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 1, &level, &green);
        // Uses Grab because Capture would itself ask for a paint. No green may show yet, although
        // the mapping has already changed.
        EXPECT_EQ(CountPixels(Grab(), qRgb(0, 255, 0)), 0);
    }
    EXPECT_GT(CountPixels(Grab(), qRgb(0, 255, 0)), 1000);
}

TEST_F(ViewerPartTest, OffscreenRenderingWorksWhileTheViewerIsAlive)
{
    ASSERT_GT(CountPixels(Capture(), qRgb(255, 0, 0)), 1000);
    const QImage offscreen = RenderSceneToImage(*scene, QSize(200, 200), SbColor(0, 0, 0));
    ASSERT_FALSE(offscreen.isNull());
    // With the view 150 units high, the square spans about 133 of 200 pixels, roughly 33 to 167,
    // so the centre is red and (2, 2) is background.
    EXPECT_EQ(offscreen.pixel(100, 100) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(offscreen.pixel(2, 2) & 0xFFFFFF, 0u);
    // Drawing offscreen must not disturb the viewer's own GL state, which a further paint shows.
    EXPECT_GT(CountPixels(Capture(), qRgb(255, 0, 0)), 1000) << "the viewer still draws";
}
