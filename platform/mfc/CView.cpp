#include "mfc/CView.h"

#include "mfc/CDocument.h"

CView::~CView()
{
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*pHint*/) {}

void CView::PostNcDestroy()
{
    delete this;
}
