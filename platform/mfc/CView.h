#pragma once

#include "mfc/CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;

constexpr UINT WM_RBUTTONUP = 0x0205;

// A view of one document. Views live on the heap and delete themselves after their window.
class CView : public CWnd {
public:
    DECLARE_MESSAGE_MAP()

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view sits in, or null.
    CFrameWnd* GetParentFrame() const;

    // Makes the view's window in the frame and enters it in the document's views. A view that
    // cannot be made deletes itself and answers FALSE.
    virtual BOOL Create(CFrameWnd* frame, CDocument* document);

    // Before the frame first shows; the framework's part calls OnUpdate with hint 0.
    virtual void OnInitialUpdate();
    // Draws the view on its paint DC; draws nothing here.
    virtual void OnDraw(CDC* pDC);

    // Called by CDocument::UpdateAllViews; the hint packs MAKELONG(code, wParam).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* pHint);
    // The view's own maps, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    // The main frame's active view changed: called on the view that lost it (activate FALSE),
    // then on the one that gained it (TRUE); either of the two views may be null.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

protected:
    ~CView() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    // Point in the view's client coordinates.
    virtual void OnRButtonUp(UINT flags, POINT point);
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
