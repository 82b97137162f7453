/*
 * Ties a child frame to its active view: the view supplies the toolbar's state key, the minimum
 * size and the consent to close. GetTavView fetches the view anew for each use, and its callers
 * accept null. CreateLocalToolbar loads the saved bar state, and DestroyWindow saves it again
 * under the same key.
 */
#include "views/common/ViewFrame.h"

#include "mfc/CCmdUI.h"
#include "resources/CommandIds.h"
#include "views/common/TavView.h"

#include <QWidget>

const MessageMap& CViewFrame::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CViewFrame, CMDIChildWnd>()
                                      .OnCommand(ID_LOCAL_TOOLBAR, &CViewFrame::OnLocalToolbar)
                                      .OnUpdateCommandUI(ID_LOCAL_TOOLBAR, &CViewFrame::OnUpdateLocalToolbar)
                                      .OnUpdateCommandUI(ID_EDIT_COPY, &CViewFrame::OnUpdateEditCopy)
                                      .Build();
    return map;
}

CTavView* CViewFrame::GetTavView() const
{
    return dynamic_cast<CTavView*>(GetActiveView());
}

int CViewFrame::CreateLocalToolbar(UINT toolbarId)
{
    CTavView* view = GetTavView();
    if (view == nullptr || !m_localToolbar.Create(this) ) {
        return -1;
    }
    if (!m_localToolbar.LoadToolBar(toolbarId)) {
        // Clears the handle that DestroyWindow tests, so no state is saved for a toolbar that
        // failed to load.
        m_localToolbar.DestroyWindow();
        return -1;
    }
    LoadBarState(view->GetKeyName().c_str());
    return 0;
}

void CViewFrame::ActivateFrame(int showCmd)
{
    ApplyMinimumSize();
    CMDIChildWnd::ActivateFrame(showCmd);
}

void CViewFrame::ApplyMinimumSize()
{
    CTavView* view = GetTavView();
    if (view == nullptr || Widget() == nullptr) {
        return;
    }
    // A view that leaves the size at 0, 0 sets no minimum.
    POINT size{0, 0};
    view->AdjustMinSize(&size);
    Widget()->setMinimumSize(size.x, size.y);
}

void CViewFrame::OnClose()
{
    CTavView* view = GetTavView();
    // Without a view there is nobody to ask, and the frame just closes.
    if (view == nullptr || view->ConfirmErase()) {
        CMDIChildWnd::OnClose();
    }
}

BOOL CViewFrame::DestroyWindow()
{
    CTavView* view = GetTavView();
    if (view != nullptr && m_localToolbar.GetSafeHwnd() != nullptr) {
        // Must come before the base call, while the view and the toolbar can still be asked.
        SaveBarState(view->GetKeyName().c_str());
    }
    return CMDIChildWnd::DestroyWindow();
}

void CViewFrame::OnLocalToolbar()
{
    OnBarCheck(AFX_IDW_TOOLBAR);
}

void CViewFrame::OnUpdateLocalToolbar(CCmdUI* cmdUI)
{
    OnUpdateControlBarMenu(AFX_IDW_TOOLBAR, cmdUI);
}

void CViewFrame::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsIconic() ? FALSE : TRUE);
}
