/*
 * Builds a document, its child frame and its view as one unit and lists the documents made.
 * OpenDocumentFile takes the steps in order: document, frame, OnNewDocument, path, first update.
 * The list holds plain pointers and each document points back through m_pDocTemplate; AddDocument
 * and RemoveDocument change both sides together, and a dying document removes itself.
 */
#include "mfc/CDocTemplate.h"

#include "mfc/CDocument.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"

#include <algorithm>

const MessageMap& CDocTemplate::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CDocTemplate, CCmdTarget>().Build();
    return map;
}

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame,
                           ViewFactory createView)
    : resourceId_(resourceId), createDocument_(std::move(createDocument)), createFrame_(std::move(createFrame)),
      createView_(std::move(createView))
{
}

CDocTemplate::~CDocTemplate()
{
    // The documents live on; with a null template their destructors do not call RemoveDocument on
    // a destroyed object.
    for (CDocument* document : documents_) {
        document->m_pDocTemplate = nullptr;
    }
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    const CString all = LoadString(resourceId_);
    std::size_t begin = 0;
    for (int field = 0; field < index && begin != CString::npos; ++field) {
        const std::size_t newline = all.find('\n', begin);
        begin = newline == CString::npos ? CString::npos : newline + 1;
    }
    // For "\nDoc\nNew", index 1 begins at 1 and ends at the newline at 4, giving "Doc". The last
    // field has no newline, so the count is huge and substr stops at the end of the string.
    text = begin == CString::npos ? CString() : all.substr(begin, all.find('\n', begin) - begin);
    return text.empty() ? FALSE : TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = createDocument_ ? createDocument_() : nullptr;
    if (document != nullptr) {
        AddDocument(document);
    }
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* /*other*/)
{
    auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* made = createFrame_ ? createFrame_() : nullptr;
    auto* frame = dynamic_cast<CMDIChildWnd*>(made);
    if (frame == nullptr) {
        delete made;
        return nullptr;
    }
    CCreateContext context{document, this, createView_};
    if (mainFrame == nullptr || !frame->LoadFrame(resourceId_, mainFrame, &context)) {
        // After FALSE the frame object still exists and is deleted here; after TRUE it is not
        // touched again.
        if (!frame->DestroyWindow()) {
            delete frame;
        }
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (document == nullptr) {
        return nullptr;
    }
    // Held off while the frame is made: a failed frame that takes its view along would otherwise
    // make the document delete itself before the delete below.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        delete document;
        return nullptr;
    }
    // The flag is restored by now, so an auto-deleting document goes with its last view when the
    // frame is destroyed.
    if (!document->OnNewDocument()) {
        frame->DestroyWindow();
        return nullptr;
    }
    // Set after OnNewDocument, whose base version clears the path.
    if (path != nullptr) {
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CDocTemplate::AddDocument(CDocument* document)
{
    documents_.push_back(document);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    documents_.erase(std::remove(documents_.begin(), documents_.end(), document), documents_.end());
    document->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL /*endSession*/)
{
    // Walks a copy, since closing a document can erase it from documents_. The search compares
    // addresses only, so a document already deleted is skipped without being read.
    for (CDocument* document : std::vector<CDocument*>(documents_)) {
        if (std::find(documents_.begin(), documents_.end(), document) == documents_.end()) {
            continue;
        }
        document->OnCloseDocument();
        // A document that keeps itself is no longer this template's to close.
        if (std::find(documents_.begin(), documents_.end(), document) != documents_.end()) {
            RemoveDocument(document);
        }
    }
}
