#pragma once

#include "document/RecordArchive.h"
#include "win32/WinTypes.h"

class CTavDoc;
class CView;

// What reading, writing and exporting a workspace ask of the main frame and, through it, of the
// views. The main frame implements it; tests implement it without windows.
class WorkspaceFrame {
public:
    virtual ~WorkspaceFrame() = default;

    // The document of the active child window, or null.
    virtual CTavDoc* GetActiveWorkspaceDocument() = 0;
    // Number of views of the active document.
    virtual int CountViews() = 0;

    // The frame placement: type header 10 and its record.
    virtual BOOL SavePlacement(CRecordArchive* ar) = 0;
    // Reads the placement record and moves the main window to it.
    virtual BOOL LoadPlacement(CRecordArchive* ar) = 0;
    // Keeps a copy of the placement; RestoreKeptPlacement takes it back and moves the window back.
    virtual void KeepPlacement() = 0;
    virtual void RestoreKeptPlacement() = 0;

    // The object type expected after the frame record (the document's, 11).
    virtual std::uint16_t DocumentRecordType() const = 0;
    // -1, 0 or +1 as a file of this version is older, the same or newer than the program.
    virtual int CompareVersion(DWORD version) = 0;
    virtual void SetFileVersion(DWORD version) = 0;

    virtual void CloseAllDocuments() = 0;
    // A new document from the frame's document template, without a window; null on failure.
    virtual CTavDoc* CreateNewDocument() = 0;
    virtual BOOL IsViewKindRegistered(UINT kind) = 0;
    // Creates a view of the kind for the document and lets it read its records.
    virtual BOOL OpenViewFromFile(CTavDoc* document, UINT kind, CRecordArchive* ar) = 0;
    // Opens the document's default view (a Rectangular View); FALSE when none could be made.
    virtual BOOL OpenDefaultView(CTavDoc* document) = 0;

    virtual BOOL SaveViewState(CView* view, CRecordArchive* ar) = 0;
    virtual BOOL WriteViewText(CView* view, const char* path) = 0;

    // A box through the frame's ShowMessage (which pauses collection first).
    virtual int ShowMessage(UINT textId, UINT captionId, UINT style) = 0;
    virtual void SavePreferences(const char* path) = 0;
    virtual void AddToRecentFileList(const char* path) = 0;
    // Redraws the main window unless it is minimised.
    virtual void InvalidateMainWindow() = 0;
};
