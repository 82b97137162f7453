#include "mfc/CDocument.h"

#include "mfc/CView.h"

#include <algorithm>

const MessageMap& CDocument::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CDocument, CCmdTarget>().Build();
    return map;
}

CDocument::~CDocument()
{
    for (CView* view : views_) {
        view->m_pDocument = nullptr;
    }
}

BOOL CDocument::OnNewDocument()
{
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!views_.empty()) {
        CView* view = views_.front();
        if (!view->DestroyWindow()) {
            delete view;
        }
    }
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete) {
        delete this;
    }
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : "";
}

void CDocument::SetPathName(const char* path)
{
    m_strPathName = path != nullptr ? path : "";
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
}

void CDocument::AddView(CView* view)
{
    if (view->m_pDocument != nullptr) {
        view->m_pDocument->RemoveView(view);
    }
    views_.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(views_.begin(), views_.end(), view);
    if (found == views_.end()) {
        return;
    }
    views_.erase(found);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return views_.empty() ? 0 : 1;
}

CView* CDocument::GetNextView(POSITION& position) const
{
    CView* view = views_[position - 1];
    position = position < views_.size() ? position + 1 : 0;
    return view;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i] != sender) {
            views_[i]->OnUpdate(sender, hint, pHint);
        }
    }
}

void CDocument::OnChangedViewList()
{
    if (views_.empty() && m_bAutoDelete) {
        OnCloseDocument();
    }
}
