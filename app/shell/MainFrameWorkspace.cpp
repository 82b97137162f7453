/*
 * Gives the workspace reading and writing code its access to the main frame, mostly by forwarding
 * calls to frame_. Calls that need a particular document or view class cast first and report null
 * or FALSE when the object is of another class. The placement can be set aside in kept_, so
 * KeepPlacement has to run before RestoreKeptPlacement.
 */
#include "shell/MainFrameWorkspace.h"

#include "document/TavDoc.h"
#include "mfc/CWinApp.h"
#include "shell/MainFrame.h"
#include "views/common/TavView.h"

CTavDoc* MainFrameWorkspace::GetActiveWorkspaceDocument()
{
    return dynamic_cast<CTavDoc*>(frame_.GetActiveDocument());
}

int MainFrameWorkspace::CountViews()
{
    return frame_.CountViews(nullptr);
}

BOOL MainFrameWorkspace::SavePlacement(CRecordArchive* ar)
{
    return frame_.SavePlacement(ar);
}

BOOL MainFrameWorkspace::LoadPlacement(CRecordArchive* ar)
{
    return frame_.LoadPlacement(ar);
}

void MainFrameWorkspace::KeepPlacement()
{
    // This is a copy, so later changes to the frame's placement do not reach it.
    frame_.KeepPlacement(kept_);
}

void MainFrameWorkspace::RestoreKeptPlacement()
{
    frame_.RestorePlacement(kept_);
}

std::uint16_t MainFrameWorkspace::DocumentRecordType() const
{
    return static_cast<std::uint16_t>(frame_.m_documentRecordType);
}

int MainFrameWorkspace::CompareVersion(DWORD version)
{
    return frame_.CompareVersion(version);
}

void MainFrameWorkspace::SetFileVersion(DWORD version)
{
    frame_.m_fileVersion = version;
}

void MainFrameWorkspace::CloseAllDocuments()
{
    AfxGetApp()->CloseAllDocuments(FALSE);
}

CTavDoc* MainFrameWorkspace::CreateNewDocument()
{
    return frame_.CreateWorkspaceDocument();
}

BOOL MainFrameWorkspace::IsViewKindRegistered(UINT kind)
{
    // The range is tested before the cast, since narrowing to WORD would turn 65537 into 1.
    return kind < kViewKindCount && frame_.IsViewKindRegistered(static_cast<WORD>(kind));
}

BOOL MainFrameWorkspace::OpenViewFromFile(CTavDoc* document, UINT kind, CRecordArchive* ar)
{
    return frame_.OpenViewFromFile(document, static_cast<WORD>(kind), ar);
}

BOOL MainFrameWorkspace::OpenDefaultView(CTavDoc* document)
{
    return frame_.OpenDefaultView(document);
}

BOOL MainFrameWorkspace::SaveViewState(CView* view, CRecordArchive* ar)
{
    auto* tavView = dynamic_cast<CTavView*>(view);
    // A null view also ends here with FALSE, and nothing is written.
    return tavView != nullptr && tavView->SaveViewState(ar);
}

BOOL MainFrameWorkspace::WriteViewText(CView* view, const char* path)
{
    auto* tavView = dynamic_cast<CTavView*>(view);
    return tavView != nullptr && tavView->WriteViewText(path);
}

int MainFrameWorkspace::ShowMessage(UINT textId, UINT captionId, UINT style)
{
    return frame_.ShowMessage(textId, captionId, style);
}

void MainFrameWorkspace::SavePreferences(const char* path)
{
    frame_.SavePreferences(path);
}

void MainFrameWorkspace::AddToRecentFileList(const char* path)
{
    AfxGetApp()->AddToRecentFileList(path);
}

void MainFrameWorkspace::InvalidateMainWindow()
{
    // The widget may not exist yet, and a minimized window has nothing to repaint.
    if (frame_.Widget() != nullptr && !frame_.Widget()->isMinimized()) {
        frame_.Invalidate();
    }
}
