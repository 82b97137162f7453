/*
 * Drives the topographic view from the document's data to the picture. A build fetches the
 * theta/phi grid, folds it into a polar block, scales it to percent, chooses the bands and hands
 * all of it to the scene. The settings record is the shared state: the menu handlers change it,
 * the build reads it, and saving and loading carry it together with the camera. At the first
 * update the menu is loaded before the viewer is created, and the popup and the first scene
 * follow.
 */
#include "views/scene/TopoView.h"

#include "document/TavDoc.h"
#include "ivf/AutoRedrawPause.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "resources/CommandIds.h"
#include "views/scene/ScenePopupMenu.h"
#include "views/common/ViewKind.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

namespace {

constexpr const char* kTitle = "Topographic View - Quorvane inc.";
// Angles in degrees from the document.
constexpr int kDegrees = 1;

} // namespace

const MessageMap& C2dView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<C2dView, CSceneView>()
                                      .OnCommand(ID_CLIP_LEVEL, &C2dView::OnClipLevel)
                                      .OnUpdateCommandUI(ID_CLIP_LEVEL, &C2dView::OnUpdateClipLevel)
                                      .OnCommand(ID_CLIP_LEGEND, &C2dView::OnClipLegend)
                                      .OnUpdateCommandUI(ID_CLIP_LEGEND, &C2dView::OnUpdateClipLegend)
                                      .Build();
    return map;
}

C2dView::C2dView() : CSceneView(VIEW_TOPOGRAPHIC)
{
    // Height 255 with focal distance 255 puts the focus on the plane z = 0 when the camera looks
    // straight down.
    m_settings.cameraPosition[2] = 255.0f;
    m_settings.focalDistance = 255.0f;
    m_settings.SetDefaultLevels();
}

void C2dView::InitViewMenu()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(kTitle);
    }
    // Both OnInitialUpdate and LoadViewState come here, so a menu from an earlier call is
    // destroyed before the new one is loaded.
    m_viewMenu.DestroyMenu();
    m_viewMenu.LoadMenu(IDR_TOPOGRAPHIC);
    // The document's mode decides, not the saved record: after a load this overwrites the decibel
    // flag that was just read.
    m_settings.decibels = GetDocument() != nullptr && GetDocument()->IsMfdMode() ? 1 : 0;
}

void C2dView::OnInitialUpdate()
{
    InitViewMenu();
    CTavView::OnInitialUpdate();
    if (Widget() != nullptr) {
        IvfOnCreate(*Widget());
    }
    InstallPopupMenu();
    BuildFirstScene();
}

void C2dView::PreparePopupMenu(QMenu& menu)
{
    EnablePopupItem(menu, ID_CLIP_LEVEL, m_settings.decibels == 0);
    CheckPopupItem(menu, ID_CLIP_LEGEND, true, m_settings.showLegend != 0);
    PrepareChoiceItems(menu);
}

void C2dView::BuildTopographicScene()
{
    CTavDoc* document = GetDocument();
    // The flag stops a build that is entered again while one is still running.
    if (m_building || document == nullptr) {
        return;
    }
    m_building = TRUE;
    const bool decibels = m_settings.decibels != 0;
    // Without a grid, or without bands further down, the scene keeps what it last showed.
    if (auto grid = FetchThetaPhiGrid(*document, static_cast<int>(m_settings.resolution))) {
        PolarBlock block = FoldPolar(*grid);
        const float maximum = ScaleToPercent(block.values, decibels);
        // The decibel bands are wrapped in an optional so that both branches have one type. The
        // maximum matters to them alone; the clip bands come from the settings.
        const auto bands = decibels ? std::optional<BandTable>(BuildDecibelBands(maximum))
                                    : BuildClipBands(m_settings.clipCount, m_settings.clipLevels, m_settings.clipColors);
        if (bands) {
            AutoRedrawPause pause(GetViewer());
            const TopographicScene::Choices choices{decibels, m_settings.showLegend != 0, m_settings.contourMode != 0,
                                                    document->GetAngleRange(kDegrees)};
            scene_.Build(block, *bands, choices);
            ShowScene(SoPerspectiveCamera::getClassTypeId());
            KeepViewing();
        }
    }
    m_building = FALSE;
}

void C2dView::RestoreCameraFrom(const CTopoSettings& settings)
{
    if (SoCamera* camera = ActiveCamera()) {
        camera->position.setValue(settings.cameraPosition);
        camera->focalDistance = settings.focalDistance;
    }
}

BOOL C2dView::SaveViewState(CRecordArchive* ar)
{
    // The base class's part goes first, the same order in which LoadViewState reads it.
    if (!CTavView::SaveViewState(ar)) {
        return FALSE;
    }
    // The user moves the viewer's camera, not the settings, so its position is copied back before
    // writing. With no camera the settings' last values are written.
    if (const SoCamera* camera = ActiveCamera()) {
        camera->position.getValue().getValue(m_settings.cameraPosition[0], m_settings.cameraPosition[1],
                                             m_settings.cameraPosition[2]);
        m_settings.focalDistance = camera->focalDistance.getValue();
    }
    return m_settings.Write(ar) != 0 ? TRUE : FALSE;
}

BOOL C2dView::LoadViewState(CRecordArchive* ar)
{
    if (!CTavView::LoadViewState(ar) || !m_settings.Read(ar)) {
        return FALSE;
    }
    RestorePlacement();
    InitViewMenu();
    InstallPopupMenu();
    // A refill of an existing scene does not look at the legend choice, so the switch is set here.
    // The camera is restored last, after the rebuild.
    scene_.ShowLegend(m_settings.showLegend != 0);
    RefreshView();
    RestoreCamera();
    return TRUE;
}

void C2dView::OnClipLevel()
{
    EditClipLevels("ClipLevels for 2D Plot");
}

void C2dView::OnUpdateClipLevel(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_settings.decibels == 0);
}

void C2dView::OnClipLegend()
{
    m_settings.showLegend = m_settings.showLegend != 0 ? 0 : 1;
    // The legend only needs its switch turned; no data is fetched and nothing is rebuilt.
    scene_.ShowLegend(m_settings.showLegend != 0);
}

void C2dView::OnUpdateClipLegend(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.showLegend != 0 ? 1 : 0);
}

