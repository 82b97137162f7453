#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "ivf/CIvfExaminerViewer.h"
#include "mfc/CMenu.h"
#include "views/ModelScene.h"
#include "views/ModelSettings.h"
#include "views/TavView.h"

class QMenu;
class SoCamera;

// The 3D View: the document's 3D set as a surface in space, in polar mode (each direction drawn
// at its intensity's distance from the origin) or rectangular mode (directions over a plane, the
// intensity as the height), in an examiner viewer inside the view.
class C3dView : public CTavView, public CIvfExaminerViewer {
public:
    DECLARE_MESSAGE_MAP()

    C3dView();

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    void RefreshView() override;

    void IvfSetSceneGraph(SoNode* scene) override;
    SoNode* IvfGetSceneGraph() const override;
    void IvfReleaseSceneGraph() override;

    // The camera fields of the settings for the view mode.
    void SetDefaultCamera();
    // The settings' camera onto the active camera.
    void RestoreCamera();
    void Build3dScene();

    bool IsPolar() const { return m_settings.viewMode != kRectangularMode; }
    const ModelScene& Scene() const { return scene_; }
    // The viewer's camera, the scene's own while no viewer shows it.
    SoCamera* ActiveCamera() const;

    CModel3dSettings m_settings;

protected:
    void OnDestroy() override;
    void OnPaint() override;

private:
    void InitViewMenu();
    void InstallPopupMenu();
    void PreparePopupMenu(QMenu& menu);
    void ApplyDecibels(bool decibels);
    void SetSceneResolution(std::uint32_t resolution);
    void CameraToSettings();
    void SettingsToCamera(SoCamera& camera) const;
    LRESULT OnParametersChanged(WPARAM wParam, LPARAM lParam);
    LRESULT On3dDataChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    void OnSolidSurface();
    void OnUpdateSolidSurface(CCmdUI* cmdUI);
    void OnClipLevel();
    void OnUpdateClipLevel(CCmdUI* cmdUI);
    void OnClipLegend();
    void OnUpdateClipLegend(CCmdUI* cmdUI);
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

    BOOL m_building = FALSE;
    ModelScene scene_;
    CMenu m_viewMenu;
};
