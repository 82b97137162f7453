#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "mfc/CMenu.h"
#include "views/common/TavView.h"

#include <Inventor/SoType.h>

#include <cstdint>
#include <optional>

class QMenu;
class SoCamera;
class SoNode;

// What the topographic and 3D views share: their settings record, a scene built from the
// document's 3D set inside a viewer part, the view menu and its popup, the resolution, decibel
// and contour commands, the clip-level dialog and the white background while the frame prints.
template <typename Settings, typename SceneGraph, typename ViewerPart>
class CSceneView : public CTavView, public ViewerPart {
public:
    DECLARE_MESSAGE_MAP()

    explicit CSceneView(WORD kind) : CTavView(kind) {}

    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    void RefreshView() override;
    // The viewer part is asked first; when it takes the command the view's own routing is skipped.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    // The viewer part hears when this view gains or loses the activation.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

    void IvfSetSceneGraph(SoNode* scene) override;
    SoNode* IvfGetSceneGraph() const override;
    void IvfReleaseSceneGraph() override;

    const SceneGraph& Scene() const { return scene_; }
    // The viewer's camera, the scene's own while no viewer shows it.
    SoCamera* ActiveCamera() const;
    // The settings' camera onto the active camera.
    void RestoreCamera() { RestoreCameraFrom(m_settings); }

    Settings m_settings;

protected:
    // Builds the scene, or refills it once it was built.
    virtual void BuildScene() = 0;
    // Checks and greys the popup menu's items before it shows.
    virtual void PreparePopupMenu(QMenu& menu) = 0;
    // A settings record's camera onto the active camera.
    virtual void RestoreCameraFrom(const Settings& settings) = 0;

    void OnDestroy() override;
    void OnPaint() override;
    // The window's own size handling only: the viewer follows the window, and a resize does not
    // rebuild the scene.
    void OnSize(UINT type, int cx, int cy) override;

    // Hands the view menu's Options menu to the viewer as its popup menu.
    void InstallPopupMenu();
    void ApplyDecibels(bool decibels);
    // The clip-level dialog on the settings' levels, inside the document's suspend and resume.
    void EditClipLevels(const char* caption);
    // The first build, at the window's first update. A window whose saved state follows is built
    // once that is read, at its saved resolution; the camera it opened with stays its home.
    void BuildFirstScene();
    // After every build: a scene the viewer does not show yet (the first build, or one made
    // before the viewer existed) is handed to it with no decoration, a camera of the type and the
    // settings' camera (the opening one, when the first build waited) as the home position.
    void ShowScene(SoType cameraType);
    // The viewer in viewing mode after every build.
    void KeepViewing();
    // Sets the popup's resolution and decibel items.
    void PrepareChoiceItems(QMenu& menu) const;

    BOOL m_building = FALSE;
    bool m_sceneShown = false;
    std::optional<Settings> m_homeSettings;
    SceneGraph scene_;
    CMenu m_viewMenu;

private:
    void SetSceneResolution(std::uint32_t resolution);
    LRESULT OnParametersChanged(WPARAM wParam, LPARAM lParam);
    LRESULT On3dDataChanged(WPARAM wParam, LPARAM lParam);

    void OnContourMode();
    void OnUpdateContourMode(CCmdUI* cmdUI);
    void OnSceneResolutionHigh();
    void OnSceneResolutionMedium();
    void OnSceneResolutionLow();
    void OnUpdateSceneResolutionHigh(CCmdUI* cmdUI);
    void OnUpdateSceneResolutionMedium(CCmdUI* cmdUI);
    void OnUpdateSceneResolutionLow(CCmdUI* cmdUI);
    void OnDecibelsOn();
    void OnDecibelsOff();
    void OnUpdateDecibelsOn(CCmdUI* cmdUI);
    void OnUpdateDecibelsOff(CCmdUI* cmdUI);
};
