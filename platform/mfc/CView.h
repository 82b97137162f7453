#pragma once

#include "mfc/CWnd.h"

class CDocument;

// A view of one document. Views live on the heap and delete themselves after their window.
class CView : public CWnd {
public:
    DECLARE_MESSAGE_MAP()

    CDocument* GetDocument() const { return m_pDocument; }

    // Called by CDocument::UpdateAllViews; the hint packs MAKELONG(code, wParam).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* pHint);
    // The view's own maps, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    ~CView() override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
