#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"

#include <functional>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;

// Makes the documents of one kind with their child frames and views, each from a factory. The
// resource id names the frame's menu and keys and the string of its document strings.
class CDocTemplate : public CCmdTarget {
public:
    DECLARE_MESSAGE_MAP()

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame, ViewFactory createView);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return resourceId_; }
    // One of the newline-separated fields of the template's string; FALSE when it is empty.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;

    virtual CDocument* CreateNewDocument();
    // A hidden child frame in the main window with a new view of the document; null when none
    // could be made (nothing of it is left then).
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    // The views' first update, then the frame shown and activated when asked.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // A new document with its frame and view; null (and nothing left) when any part fails.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);

    // The open documents this template made, in the order they were made.
    const std::vector<CDocument*>& GetDocuments() const { return documents_; }
    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);
    void CloseAllDocuments(BOOL endSession);

private:
    UINT resourceId_;
    DocumentFactory createDocument_;
    FrameFactory createFrame_;
    ViewFactory createView_;
    std::vector<CDocument*> documents_;
};
