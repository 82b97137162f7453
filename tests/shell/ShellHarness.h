/*
 * Supplies a main frame whose file, help and backup operations are replaced by records or by empty
 * bodies, so shell tests can run without writing workspaces. Messages take the normal route
 * through CTavFrame; the handlers added here only write to the shared HarnessLog, which tests
 * clear before a step and compare after it.
 */
#pragma once

#include "shell/TavFrame.h"
#include "support/ViewHarness.h"

#include <string>
#include <utility>
#include <vector>

// A complete main frame for tests: records the workspace writes, the preference writes and the
// backup calls, and takes the test commands of the main-frame level.
class TestFrame : public CTavFrame {
public:
    // Declares ClassMessageMap, which is defined below the class.
    DECLARE_MESSAGE_MAP()

    CDocument* OpenWorkspace(LPCTSTR) override { return nullptr; }
    // Reports success so that the caller carries on as after a real write. The path is copied, so
    // the caller's buffer need not outlive the call.
    BOOL SaveWorkspace(LPCTSTR path) override
    {
        savedWorkspaces.emplace_back(path);
        return TRUE;
    }
    BOOL ExportAllAscii(LPCTSTR) override { return TRUE; }
    void SetStatusPaneText(int pane, const char* text) override { m_statusBar.SetPaneText(pane, text); }
    void SavePreferences(const char*) override {}
    void AddToRecentFileList(const char*) override {}
    void WinHelp(DWORD data, UINT command) override { helpRequests.emplace_back(data, command); }

    void OnMainFrameCommand() { HarnessLog().push_back("main frame"); }
    void OnSaveAs() { HarnessLog().push_back("save as"); }

    std::vector<std::string> savedWorkspaces;
    std::vector<std::pair<DWORD, UINT>> helpRequests;
    int backupChecks = 0;
    int backupTimerStarts = 0;

protected:
    void CheckBackupOnExit() override { ++backupChecks; }
    void StartBackupTimer() override { ++backupTimerStarts; }
};

inline const MessageMap& TestFrame::ClassMessageMap()
{
    // Built at the first call and then shared by all frames of the class. The frame also handles
    // commands meant for the view, document, child frame and application, so a route that reached
    // it too early would log "main frame" instead of the expected name.
    static const MessageMap map = MessageMapBuilder<TestFrame, CTavFrame>()
                                      .OnCommand(ID_TEST_EVERY_LEVEL, &TestFrame::OnMainFrameCommand)
                                      .OnCommand(ID_TEST_FROM_DOCUMENT, &TestFrame::OnMainFrameCommand)
                                      .OnCommand(ID_TEST_FROM_CHILD_FRAME, &TestFrame::OnMainFrameCommand)
                                      .OnCommand(ID_TEST_FROM_APPLICATION, &TestFrame::OnMainFrameCommand)
                                      .OnCommand(ID_TEST_MAIN_FRAME_ONLY, &TestFrame::OnMainFrameCommand)
                                      .OnCommand(ID_FILE_SAVE_AS, &TestFrame::OnSaveAs)
                                      .Build();
    return map;
}
