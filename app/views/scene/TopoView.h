#pragma once

// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "ivf/CIvfPlaneViewer.h"
#include "views/scene/SceneView.h"
#include "views/scene/TopoSettings.h"
#include "views/scene/TopographicScene.h"

extern template class CSceneView<CTopoSettings, TopographicScene, CIvfPlaneViewer>;

// The Topographic View: the document's 3D set as a flat filled contour map seen from above
// (radius θ, angle φ), banded by the clip levels or, in MFD mode, by decibel levels, in a plane
// viewer inside the view.
class C2dView : public CSceneView<CTopoSettings, TopographicScene, CIvfPlaneViewer> {
public:
    DECLARE_MESSAGE_MAP()

    C2dView();

    void OnInitialUpdate() override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;

    void BuildTopographicScene();

protected:
    void BuildScene() override { BuildTopographicScene(); }
    void PreparePopupMenu(QMenu& menu) override;
    void RestoreCameraFrom(const CTopoSettings& settings) override;

private:
    void InitViewMenu();

    void OnClipLevel();
    void OnUpdateClipLevel(CCmdUI* cmdUI);
    void OnClipLegend();
    void OnUpdateClipLegend(CCmdUI* cmdUI);
};
