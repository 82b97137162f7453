/*
 * Shows the document's theta-phi grid as a topographic scene in a plane viewer. Menu commands and
 * document notices change m_settings, and most of them then go through RefreshView to
 * BuildTopographicScene, which fetches the grid, folds and scales it, picks colour bands and hands
 * the finished scene to the viewer. The legend and contour switches act on the existing scene
 * directly. The settings also carry the camera between sessions: saving copies the live camera
 * into them, and loading or rebuilding puts it back.
 */
#include "views/TopoView.h"


#include "chart3d/PoLinearValueLegend.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "ivf/AutoRedrawPause.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "resources/CommandIds.h"
#include "views/ClipLegend.h"
#include "views/ClipLevelDlg.h"
#include "views/MainFrameViewServices.h"
#include "views/ScenePopupMenu.h"
#include "views/ViewKind.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

namespace {

constexpr const char* kTitle = "Topographic View - Quorvane inc.";
// Submenu positions count from zero, so this is the fourth submenu of the loaded menu.
constexpr int kOptionsMenu = 3;
// Angles in degrees from the document.
constexpr int kDegrees = 1;
// These values are handed to FetchThetaPhiGrid as the resolution and compared with
// m_settings.resolution for the menu checks, so the two uses must agree.
constexpr std::uint32_t kLow = 0;
constexpr std::uint32_t kMedium = 1;
constexpr std::uint32_t kHigh = 2;

} // namespace

// The map is built once, on the first call. The two UM_ notices can arrive as messages through
// this map or as hints through OnUpdate; both ways end in the same handlers.
const MessageMap& C2dView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<C2dView, CTavView>()
                                      .OnCommand(ID_CLIP_LEVEL, &C2dView::OnClipLevel)
                                      .OnUpdateCommandUI(ID_CLIP_LEVEL, &C2dView::OnUpdateClipLevel)
                                      .OnCommand(ID_CLIP_LEGEND, &C2dView::OnClipLegend)
                                      .OnUpdateCommandUI(ID_CLIP_LEGEND, &C2dView::OnUpdateClipLegend)
                                      .OnCommand(ID_CONTOUR_MODE, &C2dView::OnContourMode)
                                      .OnUpdateCommandUI(ID_CONTOUR_MODE, &C2dView::OnUpdateContourMode)
                                      .OnCommand(ID_RESOLUTION_HIGH, &C2dView::OnSceneResolutionHigh)
                                      .OnUpdateCommandUI(ID_RESOLUTION_HIGH, &C2dView::OnUpdateSceneResolutionHigh)
                                      .OnCommand(ID_RESOLUTION_MEDIUM, &C2dView::OnSceneResolutionMedium)
                                      .OnUpdateCommandUI(ID_RESOLUTION_MEDIUM, &C2dView::OnUpdateSceneResolutionMedium)
                                      .OnCommand(ID_RESOLUTION_LOW, &C2dView::OnSceneResolutionLow)
                                      .OnUpdateCommandUI(ID_RESOLUTION_LOW, &C2dView::OnUpdateSceneResolutionLow)
                                      .OnCommand(ID_DECIBELS_ON, &C2dView::OnDecibelsOn)
                                      .OnUpdateCommandUI(ID_DECIBELS_ON, &C2dView::OnUpdateDecibelsOn)
                                      .OnCommand(ID_DECIBELS_OFF, &C2dView::OnDecibelsOff)
                                      .OnUpdateCommandUI(ID_DECIBELS_OFF, &C2dView::OnUpdateDecibelsOff)
                                      .OnMessage(UM_PARAMETERS_CHANGED, &C2dView::OnParametersChanged)
                                      .OnMessage(UM_3D_DATA_CHANGED, &C2dView::On3dDataChanged)
                                      .Build();
    return map;
}

C2dView::C2dView() : CTavView(VIEW_TOPOGRAPHIC)
{
    // With a camera at height 255 looking straight down, a focal distance of 255 puts the focal
    // point at 255 - 255 = 0, in the plane z = 0.
    m_settings.cameraPosition[2] = 255.0f;
    m_settings.focalDistance = 255.0f;
    m_settings.SetDefaultLevels();
}

// Runs at first display and again after a load, so the old menu is destroyed before the new one is
// loaded. The decibel setting is taken from the document's mode here, which replaces a value just
// read from a file; without a document it is 0.
void C2dView::InitViewMenu()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(kTitle);
    }
    m_viewMenu.DestroyMenu();
    m_viewMenu.LoadMenu(IDR_TOPOGRAPHIC);
    m_settings.decibels = GetDocument() != nullptr && GetDocument()->IsMfdMode() ? 1 : 0;
}

void C2dView::OnInitialUpdate()
{
    // The order matters: the popup is taken from the menu loaded here, and the viewer has to exist
    // before RefreshView gives it a scene.
    InitViewMenu();
    CTavView::OnInitialUpdate();
    if (Widget() != nullptr) {
        IvfOnCreate(*Widget());
    }
    InstallPopupMenu();
    RefreshView();
}

void C2dView::InstallPopupMenu()
{
    CMenu* options = m_viewMenu.GetSubMenu(kOptionsMenu);
    if (options == nullptr) {
        return;
    }
    SetPopupMenu(
        options->Menu(), [this](QMenu& menu) { PreparePopupMenu(menu); },
        [this](std::uint32_t id) { SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
}

void C2dView::PreparePopupMenu(QMenu& menu)
{
    const bool decibels = m_settings.decibels != 0;
    // Clip levels have no effect in decibels, where the bands are computed from the maximum, so
    // the item is disabled then.
    SetPopupItemState(menu, ID_CLIP_LEVEL, !decibels, false);
    SetPopupItemState(menu, ID_CLIP_LEGEND, true, m_settings.showLegend != 0);
    SetPopupItemState(menu, ID_RESOLUTION_LOW, true, m_settings.resolution == kLow);
    SetPopupItemState(menu, ID_RESOLUTION_MEDIUM, true, m_settings.resolution == kMedium);
    SetPopupItemState(menu, ID_RESOLUTION_HIGH, true, m_settings.resolution == kHigh);
    SetPopupItemState(menu, ID_DECIBELS_ON, true, decibels);
    SetPopupItemState(menu, ID_DECIBELS_OFF, true, !decibels);
}

void C2dView::RefreshView()
{
    BuildTopographicScene();
    // Without a scene the viewer has nothing new to show, so the view itself is asked to repaint.
    if (scene_.Top() == nullptr) {
        Invalidate(TRUE);
    }
}

// The viewer's camera comes first, as it is the one the user moves. The result can be null when
// neither side has a camera, so callers must test it.
SoCamera* C2dView::ActiveCamera() const
{
    SoCamera* camera = IvfGetActiveCamera();
    return camera != nullptr ? camera : scene_.Camera();
}

void C2dView::BuildTopographicScene()
{
    CTavDoc* document = GetDocument();
    // A call that arrives while a build is running returns at once instead of replacing the scene
    // halfway. Everything below must reach the line that clears the flag, or later builds would be
    // ignored; so there is no early return after this point.
    if (m_building || document == nullptr) {
        return;
    }
    m_building = TRUE;
    const bool decibels = m_settings.decibels != 0;
    if (auto grid = FetchThetaPhiGrid(*document, static_cast<int>(m_settings.resolution))) {
        PolarBlock block = FoldPolar(*grid);
        const float maximum = ScaleToPercent(block.values, decibels);
        // Decibel bands follow from the maximum, clip bands from the user's levels and colours.
        // Clip bands may come back empty; the build is then skipped and the existing scene stays.
        const auto bands = decibels ? std::optional<BandTable>(BuildDecibelBands(maximum))
                                    : BuildClipBands(m_settings.clipCount, m_settings.clipLevels, m_settings.clipColors);
        if (bands) {
            // Redrawing pauses until this block ends, so the new graph, camera type and camera
            // position do not show up as separate steps.
            AutoRedrawPause pause(GetViewer());
            const TopographicScene::Choices choices{decibels, m_settings.showLegend != 0, m_settings.contourMode != 0,
                                                    document->GetAngleRange(kDegrees)};
            if (scene_.Build(block, *bands, choices)) {
                IvfSetSceneGraph(scene_.Top());
                if (SoQtFullViewer* viewer = GetViewer()) {
                    viewer->setDecoration(FALSE);
                    viewer->setCameraType(SoPerspectiveCamera::getClassTypeId());
                }
                // Fitting the whole scene moves the camera, so the position and focal distance
                // from the settings must be applied afterwards. The home position is saved last,
                // which makes the viewer's home the settings' camera and not the fitted one.
                IvfViewAll();
                if (SoCamera* camera = ActiveCamera()) {
                    camera->position.setValue(m_settings.cameraPosition);
                    camera->focalDistance = m_settings.focalDistance;
                }
                IvfSaveHomePosition();
            }
            if (GetViewer() != nullptr && !IvfIsViewing()) {
                IvfSetViewing(true);
            }
        }
    }
    m_building = FALSE;
}

void C2dView::IvfSetSceneGraph(SoNode* scene)
{
    CIvfPlaneViewer::IvfSetSceneGraph(scene);
}

SoNode* C2dView::IvfGetSceneGraph() const
{
    return scene_.Top();
}

// The nodes stay with scene_, so there is nothing to let go of here.
void C2dView::IvfReleaseSceneGraph() {}

BOOL C2dView::SaveViewState(CRecordArchive* ar)
{
    if (!CTavView::SaveViewState(ar)) {
        return FALSE;
    }
    // The live camera goes into the settings before they are written, so the file holds the view
    // as the user left it. With no camera, the previous values are written.
    if (const SoCamera* camera = ActiveCamera()) {
        camera->position.getValue().getValue(m_settings.cameraPosition[0], m_settings.cameraPosition[1],
                                             m_settings.cameraPosition[2]);
        m_settings.focalDistance = camera->focalDistance.getValue();
    }
    return m_settings.Write(ar) != 0 ? TRUE : FALSE;
}

BOOL C2dView::LoadViewState(CRecordArchive* ar)
{
    // The reads follow the order of SaveViewState, the base class's part first. If either fails,
    // the menu and the scene are left as they were.
    if (!CTavView::LoadViewState(ar) || !m_settings.Read(ar)) {
        return FALSE;
    }
    RestorePlacement();
    if (SoCamera* camera = ActiveCamera()) {
        camera->position.setValue(m_settings.cameraPosition);
        camera->focalDistance = m_settings.focalDistance;
    }
    InitViewMenu();
    // InitViewMenu has just destroyed the menu the popup was taken from, so the popup must be
    // installed again after it.
    InstallPopupMenu();
    scene_.ShowLegend(m_settings.showLegend != 0);
    RefreshView();
    return TRUE;
}

void C2dView::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    // The notice code is in the low 16 bits of the hint; higher bits are ignored. The base class
    // gets the hint afterwards, whether or not it matched.
    const UINT code = LOWORD(static_cast<std::uintptr_t>(hint));
    if (code == UM_PARAMETERS_CHANGED) {
        OnParametersChanged(0, 0);
    } else if (code == UM_3D_DATA_CHANGED) {
        On3dDataChanged(0, 0);
    }
    CTavView::OnUpdate(sender, hint, pHint);
}

LRESULT C2dView::OnParametersChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The document's mode wins over an earlier choice from the Decibels items.
    ApplyDecibels(GetDocument() != nullptr && GetDocument()->IsMfdMode());
    return 0;
}

LRESULT C2dView::On3dDataChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RefreshView();
    return 0;
}

// The scene is rebuilt because the scaling and the bands both depend on this setting. An existing
// legend is retitled first; before one exists there is nothing to retitle.
void C2dView::ApplyDecibels(bool decibels)
{
    m_settings.decibels = decibels ? 1 : 0;
    if (PoLinearValueLegend* legend = scene_.Legend()) {
        RetitleClipLegend(*legend, decibels);
    }
    RefreshView();
}

void C2dView::OnDestroy()
{
    CTavView::OnDestroy();
    // The scene is detached while the viewer still exists; IvfOnDestroy comes after it.
    CIvfPlaneViewer::IvfSetSceneGraph(nullptr);
    IvfOnDestroy();
    m_viewMenu.DestroyMenu();
}

void C2dView::OnPaint()
{
    const MainFrameViewServices* frame = GetMainFrameViewServices();
    const bool printing = frame != nullptr && frame->IsPrinting();
    // The background is set on each paint because printing can start or end between two paints:
    // white on paper, black on screen. Without a main frame the view counts as not printing.
    IvfSetBackgroundColor(printing ? SbColor(1.0f, 1.0f, 1.0f) : SbColor(0.0f, 0.0f, 0.0f));
    IvfOnPaint();
    Default();
}

void C2dView::OnClipLevel()
{
    CTavDoc* document = GetDocument();
    if (document != nullptr) {
        // The document stays suspended while the modal dialog is open; each Suspend needs its
        // Resume, whichever button closes the dialog.
        document->Suspend();
    }
    CClipLevelDlg dialog(this);
    dialog.m_caption = "ClipLevels for 2D Plot";
    dialog.m_minLevel = 10;
    dialog.m_maxLevel = 1000;
    dialog.m_levelCount = m_settings.clipCount;
    // The dialog works on the settings' own level and colour arrays but on a copy of the count, so
    // just the count is copied back after OK.
    dialog.m_pLevels = m_settings.clipLevels;
    dialog.m_pColors = m_settings.clipColors;
    if (dialog.DoModal() == IDOK) {
        m_settings.clipCount = dialog.m_levelCount;
    }
    if (document != nullptr) {
        document->Resume();
    }
    // This runs after Cancel too, and after Resume, so the rebuild meets a document that is no
    // longer suspended.
    RefreshView();
}

void C2dView::OnUpdateClipLevel(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_settings.decibels == 0);
}

void C2dView::OnClipLegend()
{
    // Any nonzero value counts as on and toggles to 0. The existing scene is switched without a
    // rebuild, and the next build receives the setting through its choices.
    m_settings.showLegend = m_settings.showLegend != 0 ? 0 : 1;
    scene_.ShowLegend(m_settings.showLegend != 0);
}

void C2dView::OnUpdateClipLegend(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.showLegend != 0 ? 1 : 0);
}

void C2dView::OnContourMode()
{
    m_settings.contourMode = m_settings.contourMode != 0 ? 0 : 1;
    // As with the legend, the scene switches in place and no grid is fetched.
    scene_.SetContourMode(m_settings.contourMode != 0);
}

void C2dView::OnUpdateContourMode(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.contourMode != 0 ? 1 : 0);
}

// A new resolution needs a new grid, so this goes through a full rebuild; choosing High, for
// example, stores 2 and fetches the grid with 2.
void C2dView::SetSceneResolution(std::uint32_t resolution)
{
    m_settings.resolution = resolution;
    RefreshView();
}

void C2dView::OnSceneResolutionHigh()
{
    SetSceneResolution(kHigh);
}

void C2dView::OnSceneResolutionMedium()
{
    SetSceneResolution(kMedium);
}

void C2dView::OnSceneResolutionLow()
{
    SetSceneResolution(kLow);
}

void C2dView::OnUpdateSceneResolutionHigh(CCmdUI* cmdUI)
{
    // The three resolution items behave as a radio group because each compares the same setting
    // with its own value; a value outside 0 to 2 would check none of them.
    cmdUI->SetCheck(m_settings.resolution == kHigh ? 1 : 0);
}

void C2dView::OnUpdateSceneResolutionMedium(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.resolution == kMedium ? 1 : 0);
}

void C2dView::OnUpdateSceneResolutionLow(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.resolution == kLow ? 1 : 0);
}

// The choice holds until the next parameter notice or load, which set decibels from the document's
// mode again.
void C2dView::OnDecibelsOn()
{
    ApplyDecibels(true);
}

void C2dView::OnDecibelsOff()
{
    ApplyDecibels(false);
}

void C2dView::OnUpdateDecibelsOn(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.decibels != 0 ? 1 : 0);
}

void C2dView::OnUpdateDecibelsOff(CCmdUI* cmdUI)
{
    // The exact opposite of the On item's test, so one of the two is checked at any time.
    cmdUI->SetCheck(m_settings.decibels == 0 ? 1 : 0);
}
