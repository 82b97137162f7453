#pragma once

#include "mfc/CMDIChildWnd.h"
#include "mfc/CToolBar.h"

class CTavView;

// The child frame of every view: the title is what the view sets, a view may ask for a local
// toolbar whose state is kept under the view's key name, the frame never gets smaller than the
// view allows, and it closes only when the view agrees.
class CViewFrame : public CMDIChildWnd {
public:
    DECLARE_MESSAGE_MAP()

    // 0 when the toolbar stands, -1 when it cannot be made or loaded.
    int CreateLocalToolbar(UINT toolbarId);

    void ActivateFrame(int showCmd = -1) override;
    // Keeps the local toolbar's state under the view's key name while both still stand.
    BOOL DestroyWindow() override;

protected:
    void OnClose() override;

    void OnLocalToolbar();
    void OnUpdateLocalToolbar(CCmdUI* cmdUI);
    void OnUpdateEditCopy(CCmdUI* cmdUI);

private:
    CTavView* GetTavView() const;
    void ApplyMinimumSize();

    CToolBar m_localToolbar;
};
