/*
 * Lets document code run against a main window whose behaviour and records are public fields. A
 * test sets activeDocument, saveSucceeds, clientRect or fileVersion beforehand and reads the
 * recording containers afterwards. Service calls mostly store their arguments, while timers and
 * finished scans are handed on to activeDocument if one is set. That pointer is not owned, so it
 * has to be cleared before its document goes away if messages can still arrive.
 */
#pragma once

#include "document/MainFrameServices.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "services/MessageBoxService.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A headless main window: becomes the application's main window, shows its messages through the
// message-box service after pausing the active document (as the real frame does), passes its
// timers to that document, and records status panes and preference writes.
class FakeMainFrame final : public CWnd, public MainFrameServices {
public:
    explicit FakeMainFrame(CWinApp& app) : app_(app)
    {
        // The handle is created before the frame is published, so code that finds the main window
        // through the application gets one that already has its handle.
        CreateWindowHandle();
        app_.m_pMainWnd = this;
    }
    // Clears the pointer so that the application keeps no dangling window; an earlier main window
    // is not put back. The application must outlive this frame.
    ~FakeMainFrame() override { app_.m_pMainWnd = nullptr; }

    int ShowMessage(UINT textId, UINT captionId, UINT style) override
    {
        return ShowMessageText(textId, LoadString(captionId).c_str(), style);
    }
    int ShowMessageText(UINT textId, const char* caption, UINT style) override
    {
        if (activeDocument != nullptr) {
            activeDocument->PauseFor(500);
        }
        return ShowMessageBox(LoadString(textId), caption, style);
    }
    // A later text for the same pane replaces the earlier one, whereas the vectors keep each call
    // in order.
    void SetStatusPaneText(int pane, const char* text) override { panes[pane] = text; }
    DWORD GetFileVersion() const override { return fileVersion; }
    void GetClientRect(RECT* rect) const override { *rect = clientRect; }
    void SavePreferences(const char* path) override { savedPaths.emplace_back(path); }
    BOOL SaveWorkspace(const char* path) override
    {
        // The path is recorded before the answer is given, so a save told to fail leaves its entry
        // too.
        workspaces.emplace_back(path);
        return saveSucceeds;
    }
    BOOL ExportAllAscii(const char* path) override
    {
        asciiExports.emplace_back(path);
        return TRUE;
    }
    void AddToRecentFileList(const char* path) override { recentFiles.emplace_back(path); }
    void WinHelp(DWORD data, UINT command) override { helpRequests.emplace_back(data, command); }

    CTavDoc* activeDocument = nullptr;
    std::vector<WPARAM> commands;
    DWORD fileVersion = kProgramVersion;
    RECT clientRect{0, 0, 800, 600};
    std::map<int, std::string> panes;
    std::vector<std::string> savedPaths;
    std::vector<std::string> workspaces;
    BOOL saveSucceeds = TRUE;
    std::vector<std::string> asciiExports;
    std::vector<std::string> recentFiles;
    std::vector<std::pair<DWORD, UINT>> helpRequests;

protected:
    // A pass of the acquisition worker goes to the active document, as in the real frame.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Consumed here even without a document, so this message does not reach CWnd::WindowProc;
        // a WM_COMMAND is noted and still passed on.
        if (message == UM_THREAD_SCAN_DONE) {
            if (activeDocument != nullptr) {
                activeDocument->OnThreadScanDone(wParam);
            }
            return 0;
        }
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) override
    {
        if (activeDocument != nullptr) {
            activeDocument->OnFrameTimer(static_cast<UINT>(id));
        }
    }

private:
    CWinApp& app_;
};
