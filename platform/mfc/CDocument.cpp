/*
 * Keeps a document and its views linked in both directions and ties the document's life to them.
 * AddView and RemoveView update both sides and then call OnChangedViewList, which closes an
 * auto-deleting document once no view is left; OnCloseDocument works the other way, destroying the
 * views first and then the document.
 */
#include "mfc/CDocument.h"

#include "mfc/CDocTemplate.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"

#include <algorithm>

const MessageMap& CDocument::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CDocument, CCmdTarget>().Build();
    return map;
}

CDocument::~CDocument()
{
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
    }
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
    // Switched off so that the last view's leaving does not re-enter this method through
    // OnChangedViewList and delete the document twice.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Takes the front view afresh each time, as one frame may take several views with it; the loop
    // ends only because destroyed views leave views_.
    while (!views_.empty()) {
        CView* view = views_.front();
        CFrameWnd* frame = view->GetParentFrame();
        const BOOL destroyed = frame != nullptr ? frame->DestroyWindow() : view->DestroyWindow();
        if (!destroyed) {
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
    // Stays last: it may delete this document.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return views_.empty() ? 0 : 1;
}

CView* CDocument::GetNextView(POSITION& position) const
{
    // With two views, position 1 gives views_[0] and becomes 2, then 2 gives views_[1] and becomes
    // 0. Passing 0 is not allowed.
    CView* view = views_[position - 1];
    position = position < views_.size() ? position + 1 : 0;
    return view;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    // Expires with the document, so the loop can tell that an OnUpdate deleted it before touching
    // views_ again.
    const std::weak_ptr<int> alive = lifetime_;
    for (CView* view : std::vector<CView*>(views_)) {
        if (alive.expired()) {
            return;
        }
        if (view != sender && std::find(views_.begin(), views_.end(), view) != views_.end()) {
            view->OnUpdate(sender, hint, pHint);
        }
    }
}

void CDocument::OnChangedViewList()
{
    if (views_.empty() && m_bAutoDelete) {
        OnCloseDocument();
    }
}
