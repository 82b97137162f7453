/*
 * Turns the document's grid into the 3D scene and answers the view's menu, popup and help
 * commands. In a build the grid has its seam averaged and its values scaled, becomes surface nodes
 * and colour bands, and goes into the scene. The view mode has to be set before the title, the
 * default camera and the build, since each asks IsPolar. The camera is copied into the settings on
 * saving and set from them on loading.
 */
#include "views/scene/Model3dView.h"

#include "document/MainFrameServices.h"
#include "document/TavDoc.h"
#include "ivf/AutoRedrawPause.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "resources/CommandIds.h"
#include "views/common/MainFrameViewServices.h"
#include "views/scene/ScenePopupMenu.h"
#include "views/common/ViewKind.h"
#include "win32/HelpCommands.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoOrthographicCamera.h>

#include <new>

namespace {

constexpr const char* kPolarTitle = "3D Polar View - Quorvane inc.";
constexpr const char* kRectangularTitle = "3D Rectangular View - Quorvane inc.";
constexpr const char* kNoMemory = "Not enoough memory on your system";
constexpr DWORD kPolarHelpTopic = 0x20019;
constexpr float kCameraHeight = 300.0f;

struct CameraDefaults {
    SbVec3f position;
    SbVec3f axis;
};
// Here `axis` is a point to look at, not a direction: the default angle is 0, and
// RestoreCameraFrom hands the point to pointAt.
const CameraDefaults kRectangularCamera{SbVec3f(-100.0f, 100.0f, 100.0f), SbVec3f(0.0f, 0.0f, 0.0f)};
const CameraDefaults kPolarCamera{SbVec3f(-75.0f, 75.0f, 75.0f), SbVec3f(0.0f, 37.5f, 0.0f)};

std::uint32_t FrameViewMode()
{
    // Without a main frame the view falls back to rectangular mode.
    const MainFrameViewServices* frame = GetMainFrameViewServices();
    return NormalisedViewMode(frame != nullptr ? frame->GetNew3DViewMode() : kRectangularMode);
}

// A rotation about the axis; none for a null axis, which has no direction.
SbRotation RotationAbout(const SbVec3f& axis, float angle)
{
    return axis.length() > 0.0f ? SbRotation(axis, angle) : SbRotation::identity();
}

} // namespace

const MessageMap& C3dView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<C3dView, CSceneView>()
                                      .OnCommand(ID_SOLID_SURFACE, &C3dView::OnSolidSurface)
                                      .OnUpdateCommandUI(ID_SOLID_SURFACE, &C3dView::OnUpdateSolidSurface)
                                      .OnCommand(ID_CLIP_LEVEL, &C3dView::OnClipLevel)
                                      .OnUpdateCommandUI(ID_CLIP_LEVEL, &C3dView::OnUpdateClipLevel)
                                      .OnCommand(ID_CLIP_LEGEND, &C3dView::OnClipLegend)
                                      .OnUpdateCommandUI(ID_CLIP_LEGEND, &C3dView::OnUpdateClipLegend)
                                      .OnMessage(WM_COMMANDHELP, &C3dView::OnCommandHelp)
                                      .OnMessage(WM_HELPHITTEST, &C3dView::OnHelpHitTest)
                                      .Build();
    return map;
}

C3dView::C3dView() : CSceneView(VIEW_3D)
{
    m_settings.viewMode = FrameViewMode();
    SetDefaultCamera();
    m_settings.SetDefaultLevels();
}

void C3dView::SetDefaultCamera()
{
    const CameraDefaults& defaults = IsPolar() ? kPolarCamera : kRectangularCamera;
    defaults.position.getValue(m_settings.cameraPosition[0], m_settings.cameraPosition[1], m_settings.cameraPosition[2]);
    defaults.axis.getValue(m_settings.cameraAxis[0], m_settings.cameraAxis[1], m_settings.cameraAxis[2]);
    m_settings.cameraAngle = 0.0f;
    // The distance from the origin: about 173.2 for the rectangular position and 129.9 for the
    // polar one.
    m_settings.focalDistance = defaults.position.length();
    m_settings.cameraHeight = kCameraHeight;
    m_settings.heightValid = 1;
}

void C3dView::SettingsToCamera(const CModel3dSettings& settings, SoCamera& camera)
{
    camera.position.setValue(settings.cameraPosition);
    camera.orientation = RotationAbout(SbVec3f(settings.cameraAxis), settings.cameraAngle);
    camera.focalDistance = settings.focalDistance;
    // The cast relies on the type test; a camera of another type, or settings without a valid
    // height, leave the height alone.
    if (settings.heightValid != 0 && camera.isOfType(SoOrthographicCamera::getClassTypeId())) {
        static_cast<SoOrthographicCamera&>(camera).height = settings.cameraHeight;
    }
}

void C3dView::RestoreCameraFrom(const CModel3dSettings& settings)
{
    SoCamera* camera = ActiveCamera();
    if (camera == nullptr) {
        return;
    }
    SettingsToCamera(settings, *camera);
    // Replaces the orientation just set, so the axis field acts as the target point.
    camera->pointAt(SbVec3f(settings.cameraAxis));
}

// Reverses SettingsToCamera: the axis field receives the rotation axis that belongs to the angle.
// A camera that is not orthographic stores height 0 and clears heightValid, so a later load skips
// the height. Without a camera the settings keep their values.
void C3dView::CameraToSettings()
{
    const SoCamera* camera = ActiveCamera();
    if (camera == nullptr) {
        return;
    }
    camera->position.getValue().getValue(m_settings.cameraPosition[0], m_settings.cameraPosition[1],
                                         m_settings.cameraPosition[2]);
    SbVec3f axis;
    camera->orientation.getValue().getValue(axis, m_settings.cameraAngle);
    axis.getValue(m_settings.cameraAxis[0], m_settings.cameraAxis[1], m_settings.cameraAxis[2]);
    m_settings.focalDistance = camera->focalDistance.getValue();
    const bool orthographic = camera->isOfType(SoOrthographicCamera::getClassTypeId());
    m_settings.cameraHeight = orthographic ? static_cast<const SoOrthographicCamera*>(camera)->height.getValue() : 0.0f;
    m_settings.heightValid = orthographic ? 1 : 0;
}

void C3dView::InitViewMenu()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(IsPolar() ? kPolarTitle : kRectangularTitle);
    }
    // This also runs after loading, so the earlier menu is dropped before the resource is loaded
    // again.
    m_viewMenu.DestroyMenu();
    m_viewMenu.LoadMenu(IDR_3D);
    // Taken from the document each time, whatever the settings held before.
    m_settings.decibels = GetDocument() != nullptr && GetDocument()->IsMfdMode() ? 1 : 0;
}

void C3dView::OnInitialUpdate()
{
    m_settings.viewMode = FrameViewMode();
    InitViewMenu();
    CTavView::OnInitialUpdate();
    if (Widget() != nullptr) {
        IvfOnCreate(*Widget());
    }
    InstallPopupMenu();
    BuildFirstScene();
}

// Repeats the conditions of the OnUpdate handlers for the popup menu, so a change to one has to be
// made in the other too.
void C3dView::PreparePopupMenu(QMenu& menu)
{
    const bool polar = IsPolar();
    CheckPopupItem(menu, ID_SOLID_SURFACE, true, m_settings.solidSurface != 0);
    EnablePopupItem(menu, ID_CLIP_LEVEL, m_settings.decibels == 0 && !polar);
    CheckPopupItem(menu, ID_CLIP_LEGEND, !polar, !polar && m_settings.showLegend != 0);
    PrepareChoiceItems(menu);
}

void C3dView::Build3dScene()
{
    CTavDoc* document = GetDocument();
    // The flag keeps a nested call from starting a second build while the first is running.
    if (m_building || document == nullptr) {
        return;
    }
    m_building = TRUE;
    const bool polar = IsPolar();
    const bool decibels = m_settings.decibels != 0;
    try {
        if (auto grid = FetchThetaPhiGrid(*document, static_cast<int>(m_settings.resolution))) {
            AverageSeam(*grid);
            // Rescales the values in place, so it has to come before BuildSurfaceNodes takes the
            // grid.
            const float maximum = ScaleToPercent(grid->values, decibels);
            const SurfaceNodes nodes = BuildSurfaceNodes(*grid, polar);
            // Decibel data gets its bands from the maximum and ignores the clip levels. When the
            // clip levels yield no bands, nothing is built and the existing scene stays.
            auto bands = decibels ? std::optional<BandTable>(BuildDecibelBands(maximum))
                                  : BuildClipBands(m_settings.clipCount, m_settings.clipLevels, m_settings.clipColors);
            if (bands) {
                if (polar) {
                    WhitenLevelBands(*bands);
                }
                // Lives to the end of this block, so it covers the build, the scene change and
                // KeepViewing.
                AutoRedrawPause pause(GetViewer());
                const ModelScene::Choices choices{polar, decibels, m_settings.showLegend != 0, m_settings.contourMode != 0};
                scene_.Build(*grid, nodes, *bands, choices);
                ShowScene(SoOrthographicCamera::getClassTypeId());
                KeepViewing();
            }
        }
    } catch (const std::bad_alloc&) {
        MessageBox(kNoMemory);
    }
    m_building = FALSE;
}

BOOL C3dView::SaveViewState(CRecordArchive* ar)
{
    if (!CTavView::SaveViewState(ar)) {
        return FALSE;
    }
    // The settings do not follow the camera as it moves, so its state is fetched just before
    // writing.
    CameraToSettings();
    return m_settings.Write(ar) != 0 ? TRUE : FALSE;
}

BOOL C3dView::LoadViewState(CRecordArchive* ar)
{
    // Reads in the order in which SaveViewState writes: the base class first, then the settings.
    if (!CTavView::LoadViewState(ar) || !m_settings.Read(ar)) {
        return FALSE;
    }
    RestorePlacement();
    InitViewMenu();
    // Polar mode shows no legend, so a stored flag that is on gets cleared.
    if (IsPolar()) {
        m_settings.showLegend = 0;
    }
    scene_.ShowLegend(m_settings.showLegend != 0, IsPolar());
    InstallPopupMenu();
    RefreshView();
    // Set after the refresh, so that the stored camera is what remains. RestoreCameraFrom would
    // not do here: a saved axis is a rotation axis, not a point to look at.
    if (SoCamera* camera = ActiveCamera()) {
        SettingsToCamera(m_settings, *camera);
    }
    return TRUE;
}

// In rectangular mode the answer 0 leaves the request unhandled. In polar mode a topic in lParam
// is used, and 0 falls back to the view's own topic.
LRESULT C3dView::OnCommandHelp(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!IsPolar()) {
        return 0;
    }
    if (MainFrameServices* frame = GetMainFrameServices()) {
        frame->WinHelp(lParam != 0 ? static_cast<DWORD>(lParam) : kPolarHelpTopic, HELP_CONTEXT);
    }
    return TRUE;
}

LRESULT C3dView::OnHelpHitTest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return IsPolar() ? kPolarHelpTopic : 0;
}

void C3dView::OnSolidSurface()
{
    m_settings.solidSurface = m_settings.solidSurface != 0 ? 0 : 1;
    if (SoQtFullViewer* viewer = GetViewer()) {
        viewer->setDrawStyle(SoQtViewer::STILL,
                             m_settings.solidSurface != 0 ? SoQtViewer::VIEW_AS_IS : SoQtViewer::VIEW_HIDDEN_LINE);
    }
    RefreshView();
}

void C3dView::OnUpdateSolidSurface(CCmdUI* cmdUI)
{
    // The viewer's draw style decides, so a style set elsewhere is carried back into the settings;
    // any style but VIEW_AS_IS counts as not solid.
    if (const SoQtFullViewer* viewer = GetViewer()) {
        m_settings.solidSurface = viewer->getDrawStyle(SoQtViewer::STILL) == SoQtViewer::VIEW_AS_IS ? 1 : 0;
    }
    cmdUI->SetCheck(m_settings.solidSurface != 0 ? 1 : 0);
}

void C3dView::OnClipLevel()
{
    EditClipLevels("ClipLevels for 3D Plots");
}

void C3dView::OnUpdateClipLevel(CCmdUI* cmdUI)
{
    // A decibel build does not read the clip levels, so editing them would change nothing there.
    cmdUI->Enable(!IsPolar() && m_settings.decibels == 0);
}

void C3dView::OnClipLegend()
{
    if (IsPolar()) {
        return;
    }
    m_settings.showLegend = m_settings.showLegend != 0 ? 0 : 1;
    scene_.ShowLegend(m_settings.showLegend != 0, false);
}

void C3dView::OnUpdateClipLegend(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsPolar());
    cmdUI->SetCheck(!IsPolar() && m_settings.showLegend != 0 ? 1 : 0);
}

