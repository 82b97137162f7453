/*
 * Opens a topographic view through a document template and checks its scene graph, its commands,
 * the decibel display, its saved state and a rendered picture. The fixture makes the frame,
 * document and view for each test, and the tests then send messages or change settings and look at
 * the scene nodes. Saved state runs from SaveViewState into a memory writer and through a reader
 * into LoadViewState, on the same view or on a new window from OpenFromRecord. The type header in
 * front of the saved bytes has to be read off before LoadViewState.
 */
#include "BeamDoc.h"
#include "ViewFromRecord.h"
#include "support/NeedsDisplay.h"
#include "support/RecordImage.h"

#include "chart3d/PoLinearValueLegend.h"
#include "chart3d/PoMeshFilled.h"
#include "document/UpdateCode.h"
#include "views/scene/TopoView.h"
#include "ivf/SceneImageRenderer.h"
#include "support/TestPicture.h"

#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TopoViewTest : public ::testing::Test, protected ViewHarness {
protected:
    TopoViewTest()
    {
        // The template is registered and the main frame made before the document is opened, since
        // the view is then found through the frame's active child. Both casts give null if an
        // object of another type was made.
        topoTemplate = new CDocTemplate(
            IDR_TOPOGRAPHIC, [] { return new BeamDoc; }, [] { return new HarnessViewFrame; }, [] { return new C2dView; });
        app.AddDocTemplate(topoTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        doc = dynamic_cast<BeamDoc*>(topoTemplate->OpenDocumentFile(nullptr));
        view = dynamic_cast<C2dView*>(main->MDIGetActive()->GetActiveView());
    }

    CDocTemplate* topoTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    BeamDoc* doc = nullptr;
    C2dView* view = nullptr;
};

// Returns the node pointers themselves, so comparing two results shows whether nodes were
// replaced, added or reordered, not whether they look alike.
std::vector<SoNode*> RootChildren(const C2dView& view)
{
    std::vector<SoNode*> children;
    SoSeparator* root = view.Scene().Root();
    for (int i = 0; i < root->getNumChildren(); ++i) {
        children.push_back(root->getChild(i));
    }
    return children;
}

TEST_F(TopoViewTest, BuildsItsSceneAtTheInitialUpdateWithTheStoredCamera)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Scene().Top(), nullptr);
    EXPECT_EQ(view->ActiveCamera()->position.getValue(), SbVec3f(0, 0, 255));
    EXPECT_FLOAT_EQ(view->ActiveCamera()->focalDistance.getValue(), 255.0f);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_ALL);

    const auto before = RootChildren(*view);
    view->SendMessage(WM_COMMAND, ID_RESOLUTION_HIGH);
    view->SendMessage(WM_COMMAND, ID_CLIP_LEGEND);
    EXPECT_EQ(view->m_settings.resolution, 2u);
    EXPECT_EQ(view->Scene().LegendSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    // The same nodes in the same order: a new resolution and a hidden legend change the scene in
    // place and do not rebuild its root.
    EXPECT_EQ(RootChildren(*view), before);
}

TEST_F(TopoViewTest, DecibelModeGreysClipLevelAndRetitlesTheLegend)
{
    doc->mfd = TRUE;
    // The change arrives here as an update hint through the document; further down the same code
    // is sent straight to the view as a message. Both ways have to refresh the legend.
    doc->UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
    EXPECT_EQ(view->m_settings.decibels, 1);
    EXPECT_STREQ(view->Scene().Legend()->titleString.getValue().getString(), "Level (dB)");
    EXPECT_FALSE(IsCommandEnabled(*view, ID_CLIP_LEVEL));
    doc->mfd = FALSE;
    view->SendMessage(UM_PARAMETERS_CHANGED);
    EXPECT_STREQ(view->Scene().Legend()->titleString.getValue().getString(), "ClipLevels(%)");
    EXPECT_TRUE(IsCommandEnabled(*view, ID_CLIP_LEVEL));
}

TEST_F(TopoViewTest, CameraAndSettingsRoundTripThroughAWorkspace)
{
    view->ActiveCamera()->position.setValue(12.0f, -3.0f, 200.0f);
    view->ActiveCamera()->focalDistance = 180.0f;
    view->m_settings.contourMode = 1;
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));

    // Overwrites the saved values, so the checks after loading cannot pass on what was left in the
    // view.
    view->ActiveCamera()->position.setValue(0.0f, 0.0f, 1.0f);
    view->m_settings.contourMode = 0;
    RecordImage::Reader reader(writer.Bytes());
    unsigned char header[6];
    // Takes the six bytes of type header off the stream, because LoadViewState expects to start at
    // the state behind them.
    reader.archive.ReadExactly(header, 6);
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->ActiveCamera()->position.getValue(), SbVec3f(12.0f, -3.0f, 200.0f));
    EXPECT_FLOAT_EQ(view->ActiveCamera()->focalDistance.getValue(), 180.0f);
    // Checks the map node and not just the setting, so the loaded contour mode has to reach the
    // scene.
    EXPECT_EQ(view->Scene().Map()->coloringType.getValue(), PoMeshFilled::COLOR_CONTOURING);
}

// A window read from a workspace is built once, at its saved resolution, and shows its saved
// camera.
TEST_F(TopoViewTest, AWindowFromAFileIsBuiltOnceAtItsSavedResolutionWithItsSavedCamera)
{
    view->m_settings.resolution = 1;
    view->ActiveCamera()->position.setValue(12.0f, -3.0f, 200.0f);
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    // Forgets the grids made for the fixture's own view, so the list shows what the loaded window
    // asks for.
    doc->gridResolutions.clear();
    C2dView* loaded = OpenFromRecord<C2dView>(*topoTemplate, *doc, writer.Bytes());
    ASSERT_NE(loaded, nullptr);
    // A single entry of 1. A build at the first update followed by another after loading would
    // leave two entries.
    EXPECT_EQ(doc->gridResolutions, std::vector<int>{1});
    const SoCamera& camera = *loaded->ActiveCamera();
    EXPECT_EQ(camera.position.getValue(), SbVec3f(12.0f, -3.0f, 200.0f));
}

// What a person sees: the map of the beam with the legend at the left edge.
TEST_F(TopoViewTest, PicturesTheMap)
{
    // A viewer clips automatically around the scene; the picture taken without one does it here.
    view->ActiveCamera()->nearDistance = 1.0f;
    // The camera stands 255 in front of the origin, so a depth range of 1 to 1000 holds the map.
    view->ActiveCamera()->farDistance = 1000.0f;
    const QImage picture = RenderSceneToImage(*view->Scene().Top(), QSize(480, 400), SbColor(0, 0, 0));
    if (picture.isNull()) {
        SKIP_OR_FAIL_WITHOUT("a GL context");
    }
    PictureFolder().Save(picture, "topographic-view.png");
    // Near the centre the beam is at its peak (red to white); at the rim it is in the lowest band.
    EXPECT_EQ(picture.pixelColor(246, 197).red(), 255);
    // This is the ninth default clip colour, 0x5E005E. At the peak above only red is compared,
    // because it is 255 from red through to white.
    EXPECT_EQ(picture.pixelColor(380, 250), QColor(0x5E, 0x00, 0x5E));
}

} // namespace
