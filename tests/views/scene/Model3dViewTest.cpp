/*
 * Drives a 3D view through its document template, main frame and window messages, then inspects
 * its settings, camera and scene nodes. The fixture opens a fresh document and view for each test.
 * RoundTrip writes the view state to a record in memory and loads it again, which is how tests
 * turn a view polar or bring a camera back. The other tests cover commands, default cameras, a
 * window opened from a record and rendered pictures.
 */
#include "BeamDoc.h"
#include "ViewFromRecord.h"
#include "support/NeedsDisplay.h"
#include "support/RecordImage.h"

#include "chart3d/PoLinearValueLegend.h"
#include "document/UpdateCode.h"
#include "ivf/SceneImageRenderer.h"
#include "views/scene/Model3dView.h"
#include "win32/HelpCommands.h"
#include "support/TestPicture.h"

#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The polar view's answer to the help hit test; the rectangular view answers 0.
constexpr LRESULT kPolarHelpTopic = 0x20019;

// A 3D view on the beam document; without a main frame of the program it opens rectangular.
class Model3dViewTest : public ::testing::Test, protected ViewHarness {
protected:
    Model3dViewTest()
    {
        modelTemplate = new CDocTemplate(
            IDR_3D, [] { return new BeamDoc; }, [] { return new HarnessViewFrame; }, [] { return new C3dView; });
        app.AddDocTemplate(modelTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        // The main frame has to exist by now, because opening the document creates the child
        // window that MDIGetActive returns on the next line. A null path opens a new document
        // instead of a file.
        doc = dynamic_cast<BeamDoc*>(modelTemplate->OpenDocumentFile(nullptr));
        // Stays null if the active view is of another type, which the first test asserts against.
        view = dynamic_cast<C3dView*>(main->MDIGetActive()->GetActiveView());
    }

    // The node pointers in child order, so comparing two lists reveals a node that was replaced or
    // moved as well as one that was added.
    std::vector<SoNode*> RootChildren() const
    {
        std::vector<SoNode*> children;
        SoSeparator* root = view->Scene().Root();
        for (int i = 0; i < root->getNumChildren(); ++i) {
            children.push_back(root->getChild(i));
        }
        return children;
    }

    // Saves the view's state, lets `change` spoil the view, and loads the saved state again.
    template <typename Change>
    bool RoundTrip(Change change)
    {
        RecordImage::Writer writer;
        // A failed save returns before the change runs, so the view is not spoiled without a
        // record to restore it from.
        if (!view->SaveViewState(&writer.ar)) {
            return false;
        }
        change();
        RecordImage::Reader reader(writer.Bytes());
        // The record begins with 6 bytes that are not part of the view state; they must be
        // consumed first, or LoadViewState would start reading at the wrong place.
        unsigned char header[6];
        reader.archive.ReadExactly(header, 6);
        return view->LoadViewState(&reader.ar) != FALSE;
    }

    // The cast is unchecked and holds only for an orthographic camera, which the first test
    // confirms with isOfType.
    SoOrthographicCamera& Camera() const { return *static_cast<SoOrthographicCamera*>(view->ActiveCamera()); }

    CDocTemplate* modelTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    BeamDoc* doc = nullptr;
    C3dView* view = nullptr;
};

TEST_F(Model3dViewTest, RectangularViewStartsWithItsDefaultCameraAndLegend)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Scene().Top(), nullptr);
    EXPECT_FALSE(view->IsPolar());
    EXPECT_EQ(std::string(main->MDIGetActive()->GetWindowText()), "3D Rectangular View - Quorvane inc.");
    ASSERT_TRUE(view->ActiveCamera()->isOfType(SoOrthographicCamera::getClassTypeId()));
    EXPECT_EQ(Camera().position.getValue(), SbVec3f(-100, 100, 100));
    // The distance from (-100, 100, 100) to the origin: 100 times the square root of 3.
    EXPECT_NEAR(Camera().focalDistance.getValue(), 173.2051f, 1e-3f);
    EXPECT_FLOAT_EQ(Camera().height.getValue(), 300.0f);
    // Pointed at the origin.
    SbVec3f direction;
    // An Inventor camera looks along its own negative z axis, so turning (0, 0, -1) by the
    // orientation gives the view direction. A dot product of 1 with the unit vector towards the
    // origin means the two agree.
    Camera().orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    EXPECT_NEAR(direction.dot(SbVec3f(1, -1, -1) / std::sqrt(3.0f)), 1.0f, 1e-4f);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
    EXPECT_TRUE(IsCommandEnabled(*view, ID_CLIP_LEGEND));
    EXPECT_TRUE(IsCommandEnabled(*view, ID_CLIP_LEVEL));
    EXPECT_EQ(view->SendMessage(WM_HELPHITTEST), 0);
    EXPECT_EQ(view->SendMessage(WM_COMMANDHELP), 0);
}

TEST_F(Model3dViewTest, CommandsRefillTheSceneWithoutNewNodes)
{
    const auto before = RootChildren();
    view->SendMessage(WM_COMMAND, ID_RESOLUTION_MEDIUM);
    // The legend starts out shown, so sending this once hides it.
    view->SendMessage(WM_COMMAND, ID_CLIP_LEGEND);
    view->SendMessage(WM_COMMAND, ID_SOLID_SURFACE);
    doc->mfd = TRUE;
    // The update code sits in the low word of the hint, and the null sender means that no view is
    // left out of the notification.
    doc->UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
    EXPECT_EQ(view->m_settings.resolution, 1u);
    EXPECT_EQ(view->m_settings.solidSurface, 0u);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    // The legend node is refilled even while its switch hides it, so the title has already changed
    // to decibels.
    EXPECT_STREQ(view->Scene().Legend()->titleString.getValue().getString(), "Level (dB)");
    EXPECT_FALSE(IsCommandEnabled(*view, ID_CLIP_LEVEL));
    EXPECT_EQ(RootChildren(), before);
}

// A view loaded from a record that says polar becomes polar, whatever the record says of the legend.
TEST_F(Model3dViewTest, APolarRecordMakesAPolarViewWithoutLegendAndWithItsHelp)
{
    // Written straight into the settings, so the record combines polar mode with a shown legend, a
    // pair that loading has to correct.
    view->m_settings.viewMode = kPolarMode;
    view->m_settings.showLegend = 1;
    // The mode is set back to rectangular before loading, so a polar result can only come from the
    // record.
    ASSERT_TRUE(RoundTrip([this] { view->m_settings.viewMode = kRectangularMode; }));
    EXPECT_TRUE(view->IsPolar());
    EXPECT_EQ(std::string(main->MDIGetActive()->GetWindowText()), "3D Polar View - Quorvane inc.");
    EXPECT_EQ(view->m_settings.showLegend, 0u);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    // Sent although the command is disabled: the handler itself must also keep the legend hidden
    // in polar mode.
    view->SendMessage(WM_COMMAND, ID_CLIP_LEGEND);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_FALSE(IsCommandEnabled(*view, ID_CLIP_LEGEND));
    EXPECT_FALSE(IsCommandEnabled(*view, ID_CLIP_LEVEL));
    EXPECT_EQ(view->SendMessage(WM_HELPHITTEST), kPolarHelpTopic);
    EXPECT_EQ(view->SendMessage(WM_COMMANDHELP), TRUE);
}

TEST_F(Model3dViewTest, DefaultCamerasByMode)
{
    view->m_settings.viewMode = kPolarMode;
    view->SetDefaultCamera();
    EXPECT_EQ(SbVec3f(view->m_settings.cameraPosition), SbVec3f(-75, 75, 75));
    EXPECT_EQ(SbVec3f(view->m_settings.cameraAxis), SbVec3f(0, 37.5f, 0));
    // This is the distance to the origin, 75 times the square root of 3, and not the 112.5 to the
    // point (0, 37.5, 0) at which the camera is aimed.
    EXPECT_NEAR(view->m_settings.focalDistance, 129.9038f, 1e-3f);
    view->RestoreCamera();
    SbVec3f direction;
    Camera().orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    // From (-75, 75, 75) to (0, 37.5, 0) the differences are 75, -37.5 and -75.
    const SbVec3f towardTarget = SbVec3f(75, -37.5f, -75) / SbVec3f(75, -37.5f, -75).length();
    EXPECT_NEAR(direction.dot(towardTarget), 1.0f, 1e-4f);
}

TEST_F(Model3dViewTest, CameraRoundTripsWithOrientationAndHeight)
{
    // Only the camera node is changed, not the settings, so saving has to read the live camera.
    Camera().position.setValue(10.0f, -20.0f, 150.0f);
    Camera().orientation = SbRotation(SbVec3f(0, 1, 0), 0.5f);
    Camera().focalDistance = 140.0f;
    Camera().height = 220.0f;
    ASSERT_TRUE(RoundTrip([this] {
        // All four fields are spoiled, so one that loading forgot would keep its wrong value.
        Camera().position.setValue(0, 0, 1);
        Camera().orientation = SbRotation::identity();
        Camera().focalDistance = 1.0f;
        Camera().height = 1.0f;
    }));
    EXPECT_EQ(Camera().position.getValue(), SbVec3f(10.0f, -20.0f, 150.0f));
    EXPECT_TRUE(Camera().orientation.getValue().equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-5f));
    EXPECT_FLOAT_EQ(Camera().focalDistance.getValue(), 140.0f);
    EXPECT_FLOAT_EQ(Camera().height.getValue(), 220.0f);
    EXPECT_EQ(view->m_settings.heightValid, 1u);
}

// A window read from a workspace is built once, at its saved resolution, and shows its saved
// camera.
TEST_F(Model3dViewTest, AWindowFromAFileIsBuiltOnceAtItsSavedResolutionWithItsSavedCamera)
{
    view->m_settings.resolution = 2;
    Camera().position.setValue(10.0f, -20.0f, 150.0f);
    Camera().orientation = SbRotation(SbVec3f(0, 1, 0), 0.5f);
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    // Cleared just before the second window opens, so the list records only what that opening asks
    // for. A single entry of 2 shows that no build at another resolution came first.
    doc->gridResolutions.clear();
    C3dView* loaded = OpenFromRecord<C3dView>(*modelTemplate, *doc, writer.Bytes());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(doc->gridResolutions, std::vector<int>{2});
    const SoCamera& camera = *loaded->ActiveCamera();
    EXPECT_EQ(camera.position.getValue(), SbVec3f(10.0f, -20.0f, 150.0f));
    EXPECT_TRUE(camera.orientation.getValue().equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-5f));
}

// What a person sees, in both modes.
TEST_F(Model3dViewTest, PicturesTheSurface)
{
    const PictureFolder pictures;
    const auto picture = [this, &pictures](const char* name) {
        // The default cameras stand about 173 and 130 units from the origin, so planes at 1 and
        // 1000 leave room on both sides of the surface.
        Camera().nearDistance = 1.0f;
        Camera().farDistance = 1000.0f;
        const QImage image = RenderSceneToImage(*view->Scene().Top(), QSize(480, 400), SbColor(0, 0, 0));
        pictures.Save(image, name);
        return image;
    };
    const QImage rectangular = picture("model3d-rectangular.png");
    if (rectangular.isNull()) {
        SKIP_OR_FAIL_WITHOUT("a GL context");
    }
    EXPECT_GT(DistinctColours(rectangular, {}, 8), 4);
    view->m_settings.viewMode = kPolarMode;
    // Nothing is changed in between: loading is what turns the new mode into a polar scene.
    ASSERT_TRUE(RoundTrip([] {}));
    // The record carried the rectangular camera along, so the polar default has to replace it
    // before the picture is taken.
    view->SetDefaultCamera();
    view->RestoreCamera();
    const QImage polar = picture("model3d-polar.png");
    EXPECT_GT(DistinctColours(polar, {}, 8), 1u);
}

} // namespace
