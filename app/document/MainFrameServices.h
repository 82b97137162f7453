#pragma once

#include "win32/WinTypes.h"

// What the document asks of the main frame. The main frame implements it beside its window class;
// the document finds it on the application's main window.
class MainFrameServices {
public:
    virtual ~MainFrameServices() = default;

    // A box from two string ids; pauses the active document's collection first.
    virtual int ShowMessage(UINT textId, UINT captionId, UINT style) = 0;
    // The same with the caption given as text.
    virtual int ShowMessageText(UINT textId, const char* caption, UINT style) = 0;
    virtual void SetStatusPaneText(int pane, const char* text) = 0;
    // Version field of the last workspace file read.
    virtual DWORD GetFileVersion() const = 0;
    // Keeps the path as the last workspace and writes the preferences.
    virtual void SavePreferences(const char* path) = 0;
    // The workspace with every view, as a data or configuration file by the extension; FALSE
    // after the frame has reported why it could not be written.
    virtual BOOL SaveWorkspace(const char* path) = 0;
    // The document's and every view's text into one file; FALSE when it could not be written.
    virtual BOOL ExportAllAscii(const char* path) = 0;
    virtual void AddToRecentFileList(const char* path) = 0;
    // The application's help viewer (HELP_* commands).
    virtual void WinHelp(DWORD data, UINT command) = 0;
};

// The version this program writes into workspace files: bytes 4, 0, 3, 0.
constexpr DWORD kProgramVersion = 0x00030004;

// The services of the current main window, or null when there is none.
MainFrameServices* GetMainFrameServices();

// Through the main frame's ShowMessage; an ownerless box when there is no main frame.
int ShowFrameMessage(UINT textId, UINT captionId, UINT style);
int ShowFrameMessageText(UINT textId, const char* caption, UINT style);
