#pragma once

#include "document/BrimlowDoc.h"
#include "mfc/CView.h"
#include "shell/WorkspaceFrame.h"

// Which view the workspace holds: a Rectangular View in a normal window, or a maximised 3D
// Rectangular View at High resolution in contour mode.
enum class SampleView { Profile, ContourSurface };

// A frame without windows that holds one measurement document with one view, enough for the
// workspace writer to save it.
class SampleFrame final : public WorkspaceFrame {
public:
    explicit SampleFrame(SampleView view);
    ~SampleFrame() override;

    CBrimlow32Doc& Document() { return *document_; }

    CTavDoc* GetActiveWorkspaceDocument() override { return document_; }
    int CountViews() override { return 1; }
    BOOL SavePlacement(CRecordArchive* ar) override;
    BOOL LoadPlacement(CRecordArchive*) override { return FALSE; }
    void KeepPlacement() override {}
    void RestoreKeptPlacement() override {}
    std::uint16_t DocumentRecordType() const override { return RECORD_DOCUMENT; }
    int CompareVersion(DWORD) override { return 0; }
    void SetFileVersion(DWORD) override {}
    void CloseAllDocuments() override {}
    CTavDoc* CreateNewDocument() override { return nullptr; }
    BOOL IsViewKindRegistered(UINT) override { return FALSE; }
    BOOL OpenViewFromFile(CTavDoc*, UINT, CRecordArchive*) override { return FALSE; }
    BOOL OpenDefaultView(CTavDoc*) override { return FALSE; }
    BOOL SaveViewState(CView* view, CRecordArchive* ar) override;
    BOOL WriteViewText(CView*, const char*) override { return FALSE; }
    int ShowMessage(UINT textId, UINT captionId, UINT style) override;
    void SavePreferences(const char*) override {}
    void AddToRecentFileList(const char*) override {}
    void InvalidateMainWindow() override {}

private:
    SampleView view_;
    CBrimlow32Doc* document_;
};
