#include "mfc/CView.h"

#include "mfc/CDocument.h"

const MessageMap& CView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CView, CWnd>().Build();
    return map;
}

CView::~CView()
{
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*pHint*/) {}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    return m_pDocument != nullptr ? m_pDocument->OnCmdMsg(id, code, extra) : FALSE;
}

void CView::PostNcDestroy()
{
    delete this;
}
