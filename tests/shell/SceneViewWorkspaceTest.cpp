/*
 * Opens scene views in the program's main frame with live viewers and checks their cameras and
 * their captures. SetUp registers three view kinds and opens the sample workspace, after which the
 * tests send menu commands to open windows and call Deliver so that pending messages are handled.
 * One test moves each camera by a different amount, saves, closes, reopens and compares; the other
 * polls each new window until its capture holds a drawing.
 */
#include "shell/ActiveDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/ViewKindRows.h"
#include "shell/ViewTemplates.h"
#include "support/NeedsDisplay.h"
#include "support/TemporaryFolder.h"
#include "support/ViewHarness.h"

#include "dib/DibApi.h"
#include "ivf/SceneToolkit.h"
#include "mfc/AfxCommandIds.h"
#include "views/scene/Model3dView.h"
#include "views/scene/TopoView.h"
#include "support/TestPicture.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoCamera.h>

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kDocumentRecordType = 11;
// Each kind here must have a row in kViewKindRows, because SetUp dereferences the search result
// directly.
constexpr WORD kKinds[] = {VIEW_RECTANGULAR, VIEW_3D, VIEW_TOPOGRAPHIC};

// Plain values copied out of a camera node, so they stay usable after the view and its node are
// gone.
struct CameraState {
    SbVec3f position;
    SbRotation orientation;
    float focalDistance;
};

CameraState StateOf(const SoCamera& camera)
{
    return {camera.position.getValue(), camera.orientation.getValue(), camera.focalDistance.getValue()};
}

// The program's main frame with the templates of the kinds the test opens, in live viewers on X.
class SceneViewWorkspace : public ::testing::Test, protected ViewHarness {
protected:
    void SetUp() override
    {
        // Runs before anything is built. When SetUp skips or fails, GoogleTest does not run the
        // test body.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            SKIP_OR_FAIL_WITHOUT("an X display");
        }
        ASSERT_TRUE(StartSceneToolkit());
        frame = MakeMainFrame<CMainFrame>();
        ASSERT_NE(frame, nullptr);
        frame->MoveWindow(0, 0, 1100, 800, TRUE);
        for (const WORD kind : kKinds) {
            const ViewKindRow& row =
                *std::find_if(kViewKindRows.begin(), kViewKindRows.end(), [kind](const ViewKindRow& r) { return r.kind == kind; });
            CActiveDocTemplate* docTemplate = MakeViewTemplate(kind, row.templateId);
            app.AddDocTemplate(docTemplate);
            frame->RegisterViewKind(kind, docTemplate, ViewClassOf(kind), row.maxOpen, row.limitMessage);
        }
        frame->SetViewOptions(kDocumentRecordType, TRUE, TRUE);
        // The tests start with this document active, and its own views are open beside the ones
        // they add.
        ASSERT_NE(frame->OpenWorkspace(TAV_SAMPLE), nullptr);
    }

    // The scene views of the active document, in the order the document holds them.
    std::vector<CTavView*> SceneViews() const
    {
        std::vector<CTavView*> views;
        CDocument* document = frame->GetActiveDocument();
        // GetNextView moves the position on by itself, and zero ends the walk.
        for (POSITION at = document->GetFirstViewPosition(); at != 0;) {
            auto* view = dynamic_cast<CTavView*>(document->GetNextView(at));
            // Views of other kinds are left out. A view that is no CTavView becomes null in the
            // first cast and fails both of these as well.
            if (dynamic_cast<C3dView*>(view) != nullptr || dynamic_cast<C2dView*>(view) != nullptr) {
                views.push_back(view);
            }
        }
        return views;
    }

    // Accepts only the views that SceneViews returns; a view that is not a C3dView is taken to be
    // a C2dView.
    static SoCamera* CameraOf(CTavView* view)
    {
        if (auto* model = dynamic_cast<C3dView*>(view)) {
            return model->ActiveCamera();
        }
        return dynamic_cast<C2dView*>(view)->ActiveCamera();
    }

    struct OpeningCamera {
        SbVec3f position;
        float focalDistance;
    };

    // Where a window of the kind that opens now looks from, as its settings say.
    static OpeningCamera OpeningCameraOf(WORD kind)
    {
        // A view constructed on its own, without a window or a file, still holds the settings that
        // a new one begins with.
        if (kind == VIEW_3D) {
            const C3dView fresh;
            return {SbVec3f(fresh.m_settings.cameraPosition), fresh.m_settings.focalDistance};
        }
        const C2dView fresh;
        return {SbVec3f(fresh.m_settings.cameraPosition), fresh.m_settings.focalDistance};
    }

    CMainFrame* frame = nullptr;
    TemporaryFolder folder;
};

} // namespace

TEST_F(SceneViewWorkspace, TwoModelViewsAndATopographicViewGetTheirCamerasBack)
{
    frame->SendMessage(WM_COMMAND, ID_NEW_3D_POLAR);
    frame->SendMessage(WM_COMMAND, ID_NEW_3D_RECTANGULAR);
    frame->SendMessage(WM_COMMAND, ID_NEW_TOPOGRAPHIC);
    Deliver();
    // The order of the commands is the order in the list: polar model, rectangular model,
    // topographic.
    std::vector<CTavView*> views = SceneViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(dynamic_cast<C3dView*>(views[0])->IsPolar());
    EXPECT_FALSE(dynamic_cast<C3dView*>(views[1])->IsPolar());

    std::vector<CameraState> before;
    // Grows with each view so that cameras given back to the wrong window are noticed: the
    // positions move by (1, 2, -1), (2, 4, -2) and (3, 6, -3), and the turns about z are 0.1, 0.2
    // and 0.3 radians.
    float shift = 1.0f;
    for (CTavView* view : views) {
        SoCamera* camera = CameraOf(view);
        ASSERT_NE(camera, nullptr);
        camera->position.setValue(camera->position.getValue() + SbVec3f(shift, 2 * shift, -shift));
        camera->orientation = camera->orientation.getValue() * SbRotation(SbVec3f(0, 0, 1), 0.1f * shift);
        camera->focalDistance = camera->focalDistance.getValue() + shift;
        // Read back from the node after the changes, so the comparison uses what the camera really
        // holds.
        before.push_back(StateOf(*camera));
        shift += 1.0f;
    }
    const std::string path = folder.Path() + "/three-scenes.kvd";
    ASSERT_TRUE(frame->SaveWorkspace(path.c_str()));
    // The view pointers collected so far end with the document, which is why the list is built
    // again after reopening.
    AfxGetApp()->CloseAllDocuments(FALSE);
    Deliver();

    ASSERT_NE(frame->OpenWorkspace(path.c_str()), nullptr);
    Deliver();
    views = SceneViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(dynamic_cast<C3dView*>(views[0])->IsPolar());
    EXPECT_FALSE(dynamic_cast<C3dView*>(views[1])->IsPolar());
    for (std::size_t i = 0; i < views.size(); ++i) {
        const CameraState after = StateOf(*CameraOf(views[i]));
        EXPECT_TRUE(after.position.equals(before[i].position, 1e-4f)) << i;
        EXPECT_NEAR(after.focalDistance, before[i].focalDistance, 1e-4f) << i;
        // Orientation is compared for the model views only; the topographic view is held to its
        // position and focal distance.
        if (dynamic_cast<C3dView*>(views[i]) != nullptr) {
            EXPECT_TRUE(after.orientation.equals(before[i].orientation, 1e-5f)) << i;
        }
        // Home is the camera the window opened with, before its saved one was read: a new
        // window's of the kind.
        dynamic_cast<CIvfViewerPart*>(views[i])->GetViewer()->resetToHomePosition();
        // Going home overwrites the camera, so the restored state had to be compared before this
        // point.
        const CameraState home = StateOf(*CameraOf(views[i]));
        const OpeningCamera opening = OpeningCameraOf(views[i]->GetViewKind());
        EXPECT_TRUE(home.position.equals(opening.position, 1e-4f)) << i;
        EXPECT_NEAR(home.focalDistance, opening.focalDistance, 1e-4f) << i;
    }
}

// Each scene view's capture from its live viewer, as the window capture takes it.
TEST_F(SceneViewWorkspace, TheCaptureOfALiveSceneViewShowsItsScene)
{
    const struct {
        UINT command;
        const char* picture;
    } cases[] = {
        {ID_NEW_3D_RECTANGULAR, "model3d-live-rectangular.png"},
        {ID_NEW_3D_POLAR, "model3d-live-polar.png"},
        {ID_NEW_TOPOGRAPHIC, "topographic-live.png"},
    };
    const PictureFolder pictures;
    for (const auto& c : cases) {
        frame->SendMessage(WM_COMMAND, c.command);
        Deliver();
        auto* view = dynamic_cast<CTavView*>(frame->MDIGetActive()->GetActiveView());
        auto* part = dynamic_cast<CIvfViewerPart*>(view);
        // Covers the view too, since casting a null view gives a null part.
        ASSERT_NE(part, nullptr) << c.picture;
        ASSERT_NE(part->GetViewer(), nullptr);
        // A fixed size makes the saved pictures comparable between runs.
        frame->MDIGetActive()->MoveWindow(0, 0, 640, 520, TRUE);
        // A window that is not yet exposed has nothing on screen to capture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->Widget()));
        // The viewer draws when the display gets to it: take captures until one shows the drawing.
        std::unique_ptr<Dib> capture;
        // Tries again for up to 5000 milliseconds and handles events between tries, which is when
        // the scheduled redraw can happen. Each try replaces the last capture.
        const bool drawn = QTest::qWaitFor(
            [&] {
                part->GetViewer()->scheduleRedraw();
                capture = CopyWindowToDIB(view->Widget(), PW_CLIENT);
                // The null test comes first because the image is read from the capture. More than
                // four distinct colours count as a drawing; a plain background stays below that.
                return capture != nullptr && DistinctColours(capture->Image(), {}, 8) > 4;
            },
            5000);
        ASSERT_NE(capture, nullptr);
        // Saved before the result is checked, so a capture that fails can still be looked at.
        pictures.Save(capture->Image(), c.picture);
        EXPECT_TRUE(drawn) << c.picture << ": the capture is all but one colour";
    }
}
