/*
 * Adapts the main frame to the WorkspaceFrame interface, so that code reading or writing a
 * workspace can reach the window, its documents and its views through virtual calls without
 * depending on CMainFrame's definition. One frame is bound at construction and stays bound for the
 * adapter's life.
 */
#pragma once

#include "shell/FramePlacement.h"
#include "shell/WorkspaceFrame.h"

class CMainFrame;

// The main frame as the workspace reader and writer see it.
class MainFrameWorkspace final : public WorkspaceFrame {
public:
    explicit MainFrameWorkspace(CMainFrame& frame) : frame_(frame) {}

    CTavDoc* GetActiveWorkspaceDocument() override;
    int CountViews() override;
    BOOL SavePlacement(CRecordArchive* ar) override;
    BOOL LoadPlacement(CRecordArchive* ar) override;
    void KeepPlacement() override;
    void RestoreKeptPlacement() override;
    std::uint16_t DocumentRecordType() const override;
    int CompareVersion(DWORD version) override;
    void SetFileVersion(DWORD version) override;
    void CloseAllDocuments() override;
    CTavDoc* CreateNewDocument() override;
    BOOL IsViewKindRegistered(UINT kind) override;
    BOOL OpenViewFromFile(CTavDoc* document, UINT kind, CRecordArchive* ar) override;
    BOOL OpenDefaultView(CTavDoc* document) override;
    BOOL SaveViewState(CView* view, CRecordArchive* ar) override;
    BOOL WriteViewText(CView* view, const char* path) override;
    int ShowMessage(UINT textId, UINT captionId, UINT style) override;
    void SavePreferences(const char* path) override;
    void AddToRecentFileList(const char* path) override;
    void InvalidateMainWindow() override;

private:
    // Held by reference and not owned, so the frame must outlive this adapter.
    CMainFrame& frame_;
    // Stored in the adapter, not in the frame, so it is gone when the adapter is.
    CFramePlacement kept_;
};
