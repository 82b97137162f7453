#pragma once

#include "shell/FramePreferences.h"
#include "shell/MainFrameWorkspace.h"
#include "ivf/CIvfMainFrame.h"
#include "shell/TavFrame.h"

class CCommandLineInfo;
class CLogoClient;

// The one main frame of the program: the workspace files, preferences and automatic backup of
// the frame base, the sized status panes, the New Window commands of every view kind, Close All
// and the background logo behind the child windows.
class CMainFrame final : public CTavFrame, public CIvfMainFrame {
public:
    DECLARE_MESSAGE_MAP()

    CMainFrame();
    ~CMainFrame() override;

    // Preferences, the main window, the offer of a backup left by an earlier run.
    BOOL StartUp(const CCommandLineInfo& commandLine);

    CDocument* OpenWorkspace(LPCTSTR path) override;
    BOOL SaveWorkspace(LPCTSTR path) override;
    BOOL ExportAllAscii(LPCTSTR path) override;

    void SetStatusPaneText(int pane, const char* text) override;
    // The scene glue's messages go to the message pane.
    void IvfSetStatusText(const char* text) override;
    // The scene glue is asked first; TRUE from it ends the routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    void SavePreferences(const char* path) override;
    void AddToRecentFileList(const char* path) override;
    void WinHelp(DWORD data, UINT command) override;
    void LoadPreferences(CString* lastWorkspace);
    // The one-shot actions of the first idle moment with a card present.
    BOOL FirstIdle();

    // A document of the first template without a window (the workspace reader's).
    CTavDoc* CreateWorkspaceDocument();
    // Opens the first template's view (a Rectangular View) for a document without views.
    BOOL OpenDefaultView(CTavDoc* document);
    void KeepPlacement(CFramePlacement& kept) const { kept = m_placement; }
    void RestorePlacement(const CFramePlacement& kept);

protected:
    void CheckBackupOnExit() override;
    void StartBackupTimer() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL CreateClient(const CREATESTRUCT& cs) override;
    int OnCreate() override;

private:
    void OpenViewWithMode(WORD kind, DWORD mode);
    void OnNewPolar();
    void OnNew3DPolar();
    void OnNew3DRectangular();
    void OnNewTopographic();
    void OnNewBeamStatistics();
    void OnNewTimeStatistics();
    void OnNewPower();
    void OnUpdateNewPolar(CCmdUI* cmdUI);
    void OnUpdateNew3D(CCmdUI* cmdUI);
    void OnUpdateNewTopographic(CCmdUI* cmdUI);
    void OnUpdateNewBeamStatistics(CCmdUI* cmdUI);
    void OnUpdateNewTimeStatistics(CCmdUI* cmdUI);
    void OnUpdateNewPower(CCmdUI* cmdUI);
    void OnUpdateNewUnregistered(CCmdUI* cmdUI);
    void OnCloseAll();
    void OnUpdateCloseAll(CCmdUI* cmdUI);
    void OnLog();
    void OnUpdateDisabled(CCmdUI* cmdUI);
    // The Automatic Data Backup box; OK keeps its settings and starts or stops the backup timer.
    void OnTimedBackup();
    void OnPrefAutoFind();
    void OnPrefLogo();
    void OnPrefSave();
    void OnPrefPrompt();
    void OnUpdatePrefAutoFind(CCmdUI* cmdUI);
    void OnUpdatePrefLogo(CCmdUI* cmdUI);
    void OnUpdatePrefSave(CCmdUI* cmdUI);
    void OnUpdatePrefPrompt(CCmdUI* cmdUI);
    LRESULT OnThreadScanDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    void TogglePreference(BOOL& flag);
    FramePreferences Preferences() const;
    void TakePreferences(const FramePreferences& prefs);

    MainFrameWorkspace workspace_;
    CLogoClient* logo_ = nullptr;
};
