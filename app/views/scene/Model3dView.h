#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "ivf/CIvfExaminerViewer.h"
#include "views/scene/ModelScene.h"
#include "views/scene/ModelSettings.h"
#include "views/scene/SceneView.h"

extern template class CSceneView<CModel3dSettings, ModelScene, CIvfExaminerViewer>;

// The 3D View: the document's 3D set as a surface in space, in polar mode (each direction drawn
// at its intensity's distance from the origin) or rectangular mode (directions over a plane, the
// intensity as the height), in an examiner viewer inside the view.
class C3dView : public CSceneView<CModel3dSettings, ModelScene, CIvfExaminerViewer> {
public:
    DECLARE_MESSAGE_MAP()

    C3dView();

    void OnInitialUpdate() override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;

    // The camera fields of the settings for the view mode.
    void SetDefaultCamera();
    void Build3dScene();

    bool IsPolar() const { return m_settings.viewMode != kRectangularMode; }

protected:
    void BuildScene() override { Build3dScene(); }
    void PreparePopupMenu(QMenu& menu) override;
    // Also points the camera at the point the camera axis names.
    void RestoreCameraFrom(const CModel3dSettings& settings) override;

private:
    void InitViewMenu();
    void CameraToSettings();
    static void SettingsToCamera(const CModel3dSettings& settings, SoCamera& camera);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    void OnSolidSurface();
    void OnUpdateSolidSurface(CCmdUI* cmdUI);
    void OnClipLevel();
    void OnUpdateClipLevel(CCmdUI* cmdUI);
    void OnClipLegend();
    void OnUpdateClipLegend(CCmdUI* cmdUI);
};
