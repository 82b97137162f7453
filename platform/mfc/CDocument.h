#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "win32/WindowTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDocTemplate;
class CView;

// 1-based place in a document's view list; 0 ends an iteration.
using POSITION = std::size_t;

// A document with its views in creation order.
class CDocument : public CCmdTarget {
public:
    DECLARE_MESSAGE_MAP()

    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual BOOL OnNewDocument();
    // Destroys the frame of every view (each view runs OnDestroy while the document is whole),
    // then deletes the document when it deletes itself.
    virtual void OnCloseDocument();

    virtual void SetTitle(const char* title);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetPathName(const char* path);
    const CString& GetPathName() const { return m_strPathName; }

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;

    // Calls OnUpdate of every view but the sender, in creation order, before returning. It walks
    // the views as they were when it started, skipping those closed meanwhile, and stops when the
    // document itself goes.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* pHint = nullptr);

    // The document deletes itself when closed or when its last view goes.
    BOOL m_bAutoDelete = TRUE;
    // The template that made the document, or null.
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    virtual void OnChangedViewList();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> views_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
