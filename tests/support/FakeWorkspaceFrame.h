/*
 * Keeps in memory the frame state that the workspace reader and writer work on, so a test can
 * compare what was saved with what was loaded. Documents put themselves on the `documents` list
 * and leave it in their destructor; the last one is the active one, and the views are reached
 * through it. The save methods write a type header and then a fixed-size record, while the load
 * methods call ReadRecord alone and leave the header to their caller.
 */
#pragma once

#include "document/BrimlowDoc.h"
#include "document/MainFrameServices.h"
#include "document/RecordArchive.h"
#include "mfc/CView.h"
#include "mfc/StringTable.h"
#include "services/MessageBoxService.h"
#include "shell/WorkspaceFrame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

// A view without a window that keeps one 60-byte record, as every view keeps its placement.
class FakeWorkspaceView final : public CView {
public:
    static constexpr std::uint16_t kRecordSize = 60;

    // The view registers itself with its document, and the frame stores no pointer of its own to
    // it. The back pointer is set first, so it is already valid while AddView runs.
    FakeWorkspaceView(CDocument& document, UINT viewKind) : kind(viewKind)
    {
        m_pDocument = &document;
        document.AddView(this);
    }

    UINT kind;
    std::array<unsigned char, kRecordSize> record{};
};

// A measurement document that leaves its list when it is deleted, however it was closed.
class ListedDocument final : public CBrimlow32Doc {
public:
    // The list is held by reference and must outlive the document, because the destructor still
    // edits it.
    explicit ListedDocument(std::vector<CTavDoc*>& list) : list_(list) { list_.push_back(this); }
    ~ListedDocument() override { list_.erase(std::remove(list_.begin(), list_.end(), this), list_.end()); }

private:
    std::vector<CTavDoc*>& list_;
};

// The main frame as the workspace reader and writer see it: documents without windows, views
// that keep one record, a placement record of 28 bytes, and messages through the message-box
// service.
class FakeWorkspaceFrame final : public WorkspaceFrame {
public:
    static constexpr std::uint16_t kPlacementSize = 28;
    using Placement = std::array<unsigned char, kPlacementSize>;

    // Closing has to happen in the destructor body, while `documents` still exists, because each
    // deleted document erases itself from that list.
    ~FakeWorkspaceFrame() override { CloseAllDocuments(); }

    CTavDoc* GetActiveWorkspaceDocument() override { return documents.empty() ? nullptr : documents.back(); }
    int CountViews() override
    {
        CTavDoc* document = GetActiveWorkspaceDocument();
        int count = 0;
        // GetNextView moves p on to the next view, and a position of 0 ends the walk; without a
        // document the loop does not start and the count is 0.
        for (POSITION p = document != nullptr ? document->GetFirstViewPosition() : 0; p != 0; ++count) {
            document->GetNextView(p);
        }
        return count;
    }

    BOOL SavePlacement(CRecordArchive* ar) override
    {
        // When the header cannot be written, the short circuit skips the record and the answer is
        // FALSE.
        return WriteTypeHeader(ar, RECORD_FRAME) && WriteRecord(ar, placement.data(), kPlacementSize) != 0;
    }
    BOOL LoadPlacement(CRecordArchive* ar) override
    {
        // Reads into a copy, so a failed read leaves the current placement as it was.
        Placement read = placement;
        if (ReadRecord(ar, read.data(), kPlacementSize) == 0) {
            return FALSE;
        }
        placement = read;
        return TRUE;
    }
    // There is one slot: keeping again overwrites it, and restoring before anything was kept gives
    // a placement of zeros.
    void KeepPlacement() override { kept = placement; }
    void RestoreKeptPlacement() override { placement = kept; }

    std::uint16_t DocumentRecordType() const override { return RECORD_DOCUMENT; }
    int CompareVersion(DWORD version) override
    {
        // The lowest byte weighs most. If the program were 0x0205 and the file 0x0304, the first
        // pass would compare 5 with 4 and answer -1 (program newer), although 0x0205 is the
        // smaller integer.
        for (int shift = 0; shift < 24; shift += 8) {
            const DWORD mine = (kProgramVersion >> shift) & 0xFF;
            const DWORD theirs = (version >> shift) & 0xFF;
            if (mine != theirs) {
                return mine > theirs ? -1 : 1;
            }
        }
        // Reached when the lower three bytes agree; a difference in the top byte alone answers 1,
        // whichever side is larger.
        return version == kProgramVersion ? 0 : 1;
    }
    void SetFileVersion(DWORD version) override { fileVersion = version; }

    void CloseAllDocuments() override
    {
        // The loop relies on each close deleting its document, since it is the destructor that
        // shortens the list; a document that survived its close would keep it running. The newest
        // is closed first.
        while (!documents.empty()) {
            documents.back()->OnCloseDocument();
        }
    }
    CTavDoc* CreateNewDocument() override
    {
        // The constructor appends the document to the list, which also makes it the active one.
        return new ListedDocument(documents);
    }
    BOOL IsViewKindRegistered(UINT kind) override { return registered.count(kind) != 0; }
    BOOL OpenViewFromFile(CTavDoc* document, UINT kind, CRecordArchive* ar) override
    {
        // The archive's kind is noted and the view attached before the record is read, so both
        // remain when the read fails.
        kindsRead.push_back(ar->kind);
        auto* view = new FakeWorkspaceView(*document, kind);
        return ReadRecord(ar, view->record.data(), FakeWorkspaceView::kRecordSize) != 0;
    }
    BOOL OpenDefaultView(CTavDoc* document) override
    {
        new FakeWorkspaceView(*document, 4);
        return TRUE;
    }

    BOOL SaveViewState(CView* view, CRecordArchive* ar) override
    {
        // Runs before saveViewResult is looked at, so the hook can make this very view fail by
        // clearing it; then neither header nor record is written.
        if (saveViewHook) {
            saveViewHook();
        }
        // The cast is unchecked: views handed in must be FakeWorkspaceView objects.
        auto* fake = static_cast<FakeWorkspaceView*>(view);
        return saveViewResult && WriteTypeHeader(ar, static_cast<std::uint16_t>(fake->kind)) &&
               WriteRecord(ar, fake->record.data(), FakeWorkspaceView::kRecordSize) != 0;
    }
    BOOL WriteViewText(CView* /*view*/, const char* /*path*/) override { return viewTextResult; }

    int ShowMessage(UINT textId, UINT captionId, UINT style) override
    {
        return ShowMessageBox(LoadString(textId), LoadString(captionId), style);
    }
    void SavePreferences(const char* path) override { preferencePaths.emplace_back(path); }
    void AddToRecentFileList(const char* path) override { recentFiles.emplace_back(path); }
    void InvalidateMainWindow() override { ++invalidations; }

    // The views of the active document.
    std::vector<FakeWorkspaceView*> Views()
    {
        std::vector<FakeWorkspaceView*> views;
        CTavDoc* document = GetActiveWorkspaceDocument();
        for (POSITION p = document != nullptr ? document->GetFirstViewPosition() : 0; p != 0;) {
            views.push_back(static_cast<FakeWorkspaceView*>(document->GetNextView(p)));
        }
        return views;
    }

    std::vector<CTavDoc*> documents;
    // IsViewKindRegistered answers from this set, so a test can erase a number to have that kind
    // reported as unregistered.
    std::set<UINT> registered{1, 4, 5, 9, 21, 22, 23, 24};
    Placement placement{};
    Placement kept{};
    DWORD fileVersion = 0;
    std::vector<std::uint32_t> kindsRead;
    std::vector<std::string> preferencePaths;
    std::vector<std::string> recentFiles;
    int invalidations = 0;
    BOOL saveViewResult = TRUE;
    BOOL viewTextResult = TRUE;
    // Runs before each view is saved (to fail or raise in the middle of a save).
    std::function<void()> saveViewHook;
};
