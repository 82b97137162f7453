#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "ivf/CIvfPlaneViewer.h"
#include "mfc/CMenu.h"
#include "views/TavView.h"
#include "views/TopoSettings.h"
#include "views/TopographicScene.h"

class QMenu;
class SoCamera;

// The Topographic View: the document's 3D set as a flat filled contour map seen from above
// (radius θ, angle φ), banded by the clip levels or, in MFD mode, by decibel levels, in a plane
// viewer inside the view.
class C2dView : public CTavView, public CIvfPlaneViewer {
public:
    DECLARE_MESSAGE_MAP()

    C2dView();

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    void RefreshView() override;

    void IvfSetSceneGraph(SoNode* scene) override;
    SoNode* IvfGetSceneGraph() const override;
    void IvfReleaseSceneGraph() override;

    void BuildTopographicScene();

    const TopographicScene& Scene() const { return scene_; }
    // The viewer's camera, the scene's own while no viewer shows it.
    SoCamera* ActiveCamera() const;

    CTopoSettings m_settings;

protected:
    void OnDestroy() override;
    void OnPaint() override;

private:
    void InitViewMenu();
    void InstallPopupMenu();
    void PreparePopupMenu(QMenu& menu);
    void ApplyDecibels(bool decibels);
    void SetSceneResolution(std::uint32_t resolution);
    LRESULT OnParametersChanged(WPARAM wParam, LPARAM lParam);
    LRESULT On3dDataChanged(WPARAM wParam, LPARAM lParam);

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
    TopographicScene scene_;
    CMenu m_viewMenu;
};
