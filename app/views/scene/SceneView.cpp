/*
 * Implements the behaviour common to the topographic and the 3D view, as a template over their
 * settings, scene and viewer. Commands and document notices change m_settings and then go through
 * RefreshView, which has BuildScene bring the scene up to date; contour mode is switched on the
 * scene directly. ShowScene hands the top separator to the viewer and sets the camera, and does so
 * again only when the viewer holds a different scene. The scene object owns the nodes, while the
 * viewer part displays them, so teardown detaches the viewer first.
 */
#include "views/scene/SceneView.h"

#include "chart3d/PoLinearValueLegend.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "ivf/CIvfExaminerViewer.h"
#include "ivf/CIvfPlaneViewer.h"
#include "mfc/CCmdUI.h"
#include "resources/CommandIds.h"
#include "views/scene/ClipLegend.h"
#include "views/scene/ClipLevelDlg.h"
#include "views/common/MainFrameViewServices.h"
#include "views/scene/ModelScene.h"
#include "views/scene/ModelSettings.h"
#include "views/scene/ScenePopupMenu.h"
#include "views/scene/TopoSettings.h"
#include "views/scene/TopographicScene.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

namespace {

// The first of the view menu's submenus the popup menu shows.
constexpr int kOptionsMenu = 3;
// These values are stored in the settings record, and reading it refuses anything above 2.
constexpr std::uint32_t kLow = 0;
constexpr std::uint32_t kMedium = 1;
constexpr std::uint32_t kHigh = 2;
// Clip levels are in tenths of a percent, so the dialog accepts 1 % to 100 %.
constexpr std::uint16_t kLowestClipLevel = 10;
constexpr std::uint16_t kHighestClipLevel = 1000;

} // namespace

template <typename Settings, typename SceneGraph, typename ViewerPart>
const MessageMap& CSceneView<Settings, SceneGraph, ViewerPart>::ClassMessageMap()
{
    using View = CSceneView<Settings, SceneGraph, ViewerPart>;
    // A static of a template member: each of the two views gets its own map, built on the first
    // call. Messages without an entry here go on to CTavView's map.
    static const MessageMap map = MessageMapBuilder<View, CTavView>()
                                      .OnCommand(ID_CONTOUR_MODE, &View::OnContourMode)
                                      .OnUpdateCommandUI(ID_CONTOUR_MODE, &View::OnUpdateContourMode)
                                      .OnCommand(ID_RESOLUTION_HIGH, &View::OnSceneResolutionHigh)
                                      .OnUpdateCommandUI(ID_RESOLUTION_HIGH, &View::OnUpdateSceneResolutionHigh)
                                      .OnCommand(ID_RESOLUTION_MEDIUM, &View::OnSceneResolutionMedium)
                                      .OnUpdateCommandUI(ID_RESOLUTION_MEDIUM, &View::OnUpdateSceneResolutionMedium)
                                      .OnCommand(ID_RESOLUTION_LOW, &View::OnSceneResolutionLow)
                                      .OnUpdateCommandUI(ID_RESOLUTION_LOW, &View::OnUpdateSceneResolutionLow)
                                      .OnCommand(ID_DECIBELS_ON, &View::OnDecibelsOn)
                                      .OnUpdateCommandUI(ID_DECIBELS_ON, &View::OnUpdateDecibelsOn)
                                      .OnCommand(ID_DECIBELS_OFF, &View::OnDecibelsOff)
                                      .OnUpdateCommandUI(ID_DECIBELS_OFF, &View::OnUpdateDecibelsOff)
                                      .OnMessage(UM_PARAMETERS_CHANGED, &View::OnParametersChanged)
                                      .OnMessage(UM_3D_DATA_CHANGED, &View::On3dDataChanged)
                                      .Build();
    return map;
}

// The popup is the options submenu of the view's own menu, so without that submenu the view gets
// no popup. Both callbacks capture this and must not be called after the view is gone.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::InstallPopupMenu()
{
    CMenu* options = m_viewMenu.GetSubMenu(kOptionsMenu);
    if (options == nullptr) {
        return;
    }
    this->SetPopupMenu(
        options->Menu(), [this](QMenu& menu) { PreparePopupMenu(menu); },
        [this](const QAction& item) {
            // The chosen item returns as a WM_COMMAND to this view, so it runs the handlers of the
            // message map and needs no dispatch of its own.
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(CommandOfAction(&item)), 0), 0);
        });
}

// Repeats the conditions of the OnUpdate handlers below for the popup's items; a new resolution or
// scale choice has to be added in both places.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::PrepareChoiceItems(QMenu& menu) const
{
    const bool decibels = m_settings.decibels != 0;
    CheckPopupItem(menu, ID_RESOLUTION_LOW, true, m_settings.resolution == kLow);
    CheckPopupItem(menu, ID_RESOLUTION_MEDIUM, true, m_settings.resolution == kMedium);
    CheckPopupItem(menu, ID_RESOLUTION_HIGH, true, m_settings.resolution == kHigh);
    CheckPopupItem(menu, ID_DECIBELS_ON, true, decibels);
    CheckPopupItem(menu, ID_DECIBELS_OFF, true, !decibels);
}

// Can be called after every build. Without a top separator there is nothing to show, and once the
// viewer holds the scene the call returns early, so a rebuild leaves the user's camera where it
// is. A viewer that holds another scene, such as a newly made one, goes through the whole setup
// again.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::ShowScene(SoType cameraType)
{
    SoQtFullViewer* viewer = this->GetViewer();
    // A missing viewer counts as handed over, so without one the setup runs once and is repeated
    // when a viewer appears.
    const bool handedOver = viewer == nullptr || viewer->getSceneGraph() == scene_.Top();
    if (scene_.Top() == nullptr || (m_sceneShown && handedOver)) {
        return;
    }
    m_sceneShown = true;
    IvfSetSceneGraph(scene_.Top());
    if (viewer != nullptr) {
        viewer->setDecoration(FALSE);
        viewer->setCameraType(cameraType);
    }
    // The order matters: framing the whole scene comes first so that the restored camera can
    // replace it, and the home position is saved last so that it records the final camera.
    this->IvfViewAll();
    RestoreCameraFrom(m_homeSettings ? *m_homeSettings : m_settings);
    // The set-aside settings serve one showing; a later setup takes the camera from m_settings.
    m_homeSettings.reset();
    this->IvfSaveHomePosition();
}

// When a saved state is still to come, nothing is built yet. The settings as they stand are set
// aside, and the first ShowScene takes its camera from them, whatever m_settings has become by
// then.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::BuildFirstScene()
{
    if (this->SavedStateFollows()) {
        m_homeSettings = m_settings;
        return;
    }
    RefreshView();
}

// Asks the viewer first, so a viewer that is already in viewing mode is not switched again.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::KeepViewing()
{
    if (this->GetViewer() != nullptr && !this->IvfIsViewing()) {
        this->IvfSetViewing(true);
    }
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::RefreshView()
{
    BuildScene();
    // Without a top separator the viewer has no scene from here to redraw, so the window itself is
    // invalidated. With one, the changed nodes make the viewer redraw.
    if (scene_.Top() == nullptr) {
        Invalidate(TRUE);
    }
}

// The viewer's camera comes first because it may differ from the one the scene made. Before the
// first build the scene's camera can be null too, so callers must allow for a null answer.
template <typename Settings, typename SceneGraph, typename ViewerPart>
SoCamera* CSceneView<Settings, SceneGraph, ViewerPart>::ActiveCamera() const
{
    SoCamera* camera = this->IvfGetActiveCamera();
    return camera != nullptr ? camera : static_cast<SoCamera*>(scene_.Camera());
}

// The viewer part has the first say; a command it handles does not reach the view's own handlers.
template <typename Settings, typename SceneGraph, typename ViewerPart>
BOOL CSceneView<Settings, SceneGraph, ViewerPart>::OnCmdMsg(UINT id, int code, void* extra)
{
    if (this->IvfOnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    return CTavView::OnCmdMsg(id, code, extra);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    if (activate) {
        this->IvfOnActivateComponent();
    } else {
        this->IvfOnDeactivateComponent();
    }
    CTavView::OnActivateView(activate, activateView, deactiveView);
}

// The qualified name is needed, as a plain call would come back to this method and recurse without
// end.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::IvfSetSceneGraph(SoNode* scene)
{
    ViewerPart::IvfSetSceneGraph(scene);
}

// Answers the scene's own separator, not what the viewer holds, so it can be non-null before
// ShowScene has handed it over.
template <typename Settings, typename SceneGraph, typename ViewerPart>
SoNode* CSceneView<Settings, SceneGraph, ViewerPart>::IvfGetSceneGraph() const
{
    return scene_.Top();
}

// Empty because the references belong to scene_, which drops them in its destructor; releasing
// here as well would unreference the nodes twice.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::IvfReleaseSceneGraph()
{
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdate(CView* sender, LPARAM hint, CObject* pHint)
{
    // The notice code sits in the low word of the hint. Both codes lead to the same handlers as
    // the window messages, and the base class then sees the hint in either case.
    const UINT code = LOWORD(static_cast<std::uintptr_t>(hint));
    if (code == UM_PARAMETERS_CHANGED) {
        OnParametersChanged(0, 0);
    } else if (code == UM_3D_DATA_CHANGED) {
        On3dDataChanged(0, 0);
    }
    CTavView::OnUpdate(sender, hint, pHint);
}

// The document decides the scale here, so a choice made through the decibel commands lasts until
// the next such notice. Without a document the scale is linear.
template <typename Settings, typename SceneGraph, typename ViewerPart>
LRESULT CSceneView<Settings, SceneGraph, ViewerPart>::OnParametersChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ApplyDecibels(GetDocument() != nullptr && GetDocument()->IsMfdMode());
    return 0;
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
LRESULT CSceneView<Settings, SceneGraph, ViewerPart>::On3dDataChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RefreshView();
    return 0;
}

// Later builds keep the existing legend node, so its title has to be changed in place. Before the
// first build there is no legend and that step is skipped.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::ApplyDecibels(bool decibels)
{
    m_settings.decibels = decibels ? 1 : 0;
    if (PoLinearValueLegend* legend = scene_.Legend()) {
        RetitleClipLegend(*legend, decibels);
    }
    RefreshView();
}

// The document stays suspended while the dialog is open and is resumed before the rebuild. The
// pointer is fetched once, so Suspend and Resume go to the same document.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::EditClipLevels(const char* caption)
{
    CTavDoc* document = GetDocument();
    if (document != nullptr) {
        document->Suspend();
    }
    CClipLevelDlg dialog(this);
    dialog.m_caption = caption;
    dialog.m_minLevel = kLowestClipLevel;
    dialog.m_maxLevel = kHighestClipLevel;
    dialog.m_levelCount = m_settings.clipCount;
    // The dialog gets the settings' own arrays, while the count is a copy that returns only on OK.
    // The arrays must therefore stay in place until DoModal ends.
    dialog.m_pLevels = m_settings.clipLevels;
    dialog.m_pColors = m_settings.clipColors;
    if (dialog.DoModal() == IDOK) {
        m_settings.clipCount = dialog.m_levelCount;
    }
    if (document != nullptr) {
        document->Resume();
    }
    // Runs after Cancel as well.
    RefreshView();
}

// The viewer lets go of the scene before its own teardown. The nodes themselves live on until
// scene_ is destroyed with the view.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnDestroy()
{
    CTavView::OnDestroy();
    ViewerPart::IvfSetSceneGraph(nullptr);
    this->IvfOnDestroy();
    m_viewMenu.DestroyMenu();
}

// The background is chosen on every paint, before the viewer draws: white for printing, black for
// the screen. Nothing has to be reset after a print, and without a frame the screen colour is
// used.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnPaint()
{
    const MainFrameViewServices* frame = GetMainFrameViewServices();
    const bool printing = frame != nullptr && frame->IsPrinting();
    this->IvfSetBackgroundColor(printing ? SbColor(1.0f, 1.0f, 1.0f) : SbColor(0.0f, 0.0f, 0.0f));
    this->IvfOnPaint();
    Default();
}

// Names CFormView directly, so any size handling in CTavView is passed over.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
}

// Flips the setting and switches the existing scene, without fetching the grid or rebuilding. Any
// non-zero value counts as on and becomes 0.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnContourMode()
{
    m_settings.contourMode = m_settings.contourMode != 0 ? 0 : 1;
    scene_.SetContourMode(m_settings.contourMode != 0);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateContourMode(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.contourMode != 0 ? 1 : 0);
}

// The resolution decides which grid the document makes, so a change needs a full refresh. Choosing
// the current resolution again rebuilds too.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::SetSceneResolution(std::uint32_t resolution)
{
    m_settings.resolution = resolution;
    RefreshView();
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnSceneResolutionHigh()
{
    SetSceneResolution(kHigh);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnSceneResolutionMedium()
{
    SetSceneResolution(kMedium);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnSceneResolutionLow()
{
    SetSceneResolution(kLow);
}

// This and the next two handlers compare one field with different values, so at most one of the
// three items is marked.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateSceneResolutionHigh(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.resolution == kHigh ? 1 : 0);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateSceneResolutionMedium(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.resolution == kMedium ? 1 : 0);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateSceneResolutionLow(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.resolution == kLow ? 1 : 0);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnDecibelsOn()
{
    ApplyDecibels(true);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnDecibelsOff()
{
    ApplyDecibels(false);
}

template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateDecibelsOn(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.decibels != 0 ? 1 : 0);
}

// The exact opposite of the test above, so one of the two decibel items is marked at a time.
template <typename Settings, typename SceneGraph, typename ViewerPart>
void CSceneView<Settings, SceneGraph, ViewerPart>::OnUpdateDecibelsOff(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.decibels == 0 ? 1 : 0);
}

// The member definitions are in this source file, so other units link against these two
// instantiations. A further scene view needs its own line here, with settings that have the clip,
// resolution, decibel and contour fields used above.
template class CSceneView<CTopoSettings, TopographicScene, CIvfPlaneViewer>;
template class CSceneView<CModel3dSettings, ModelScene, CIvfExaminerViewer>;
