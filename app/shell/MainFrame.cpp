/*
 * Connects the main window's commands to documents, views, preferences and the timed backup. The
 * message map pairs menu commands with handlers that run them and handlers that enable or check
 * their items. Workspace reading and writing go through workspace_, which calls back into this
 * frame. Preferences live in separate members, with the backup interval in m_placement, and are
 * gathered into a FramePreferences value to be loaded or saved. StartUp loads them before it
 * creates the window, because CreateClient reads the logo flag.
 */
#include "shell/MainFrame.h"

#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/AfxCommandIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CView.h"
#include "resources/StringIds.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "resources/CommandIds.h"
#include "shell/BackupFile.h"
#include "shell/BrimlowApp.h"
#include "shell/LogoClient.h"
#include "shell/WorkspaceReader.h"
#include "shell/WorkspaceWriter.h"
#include "views/common/ViewKind.h"
#include "win32/FatalAppExit.h"
#include "win32/MessageBoxStyles.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <algorithm>

namespace {

constexpr UINT IDS_BACKUP_EXISTS = 10379;
constexpr UINT IDS_BACKUP_CAPTION = 10380;
constexpr UINT IDS_NO_TIMERS_AVAILABLE = 10304;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT kBackupPeriodMs = 6000;
constexpr DWORD kPolar3DMode = 1;
constexpr DWORD kTopographicMode = 2;
constexpr DWORD kRectangular3DMode = 3;
// The information panes 1 to 3 are as wide as the wider of two texts in the status bar's font:
// the sample, and the longest text the document shows there (an angular limit runs to 90°).
constexpr const char* kPaneSamples[] = {"Magnification: 99.99", "3D Gain: 999 dB ", "Detector: Unknown "};
constexpr const char* kPaneLongestTexts[] = {"MFD 3D Gain 99 dB", "9999.9 nm", "\u00B1Angular Limit: 90.00\u00B0 "};
// Index 0 of this array and of the two text arrays belongs to pane 1, so all three must keep the
// same order and length.
constexpr UINT kPaneIds[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

const MessageMap& CMainFrame::ClassMessageMap()
{
    // Built on the first call and reused afterwards.
    static const MessageMap map =
        MessageMapBuilder<CMainFrame, CTavFrame>()
            .OnMessage(UM_THREAD_SCAN_DONE, &CMainFrame::OnThreadScanDone)
            .OnMessage(WM_QUERYNEWPALETTE, &CMainFrame::OnQueryNewPalette)
            .OnCommand(ID_NEW_POLAR, &CMainFrame::OnNewPolar)
            .OnUpdateCommandUI(ID_NEW_POLAR, &CMainFrame::OnUpdateNewPolar)
            .OnCommand(ID_NEW_3D_POLAR, &CMainFrame::OnNew3DPolar)
            .OnUpdateCommandUI(ID_NEW_3D_POLAR, &CMainFrame::OnUpdateNew3D)
            .OnCommand(ID_NEW_3D_RECTANGULAR, &CMainFrame::OnNew3DRectangular)
            .OnUpdateCommandUI(ID_NEW_3D_RECTANGULAR, &CMainFrame::OnUpdateNew3D)
            .OnCommand(ID_NEW_TOPOGRAPHIC, &CMainFrame::OnNewTopographic)
            .OnUpdateCommandUI(ID_NEW_TOPOGRAPHIC, &CMainFrame::OnUpdateNewTopographic)
            .OnCommand(ID_NEW_BEAM_STATISTICS, &CMainFrame::OnNewBeamStatistics)
            .OnUpdateCommandUI(ID_NEW_BEAM_STATISTICS, &CMainFrame::OnUpdateNewBeamStatistics)
            .OnCommand(ID_NEW_TIME_STATISTICS, &CMainFrame::OnNewTimeStatistics)
            .OnUpdateCommandUI(ID_NEW_TIME_STATISTICS, &CMainFrame::OnUpdateNewTimeStatistics)
            .OnCommand(ID_NEW_POWER, &CMainFrame::OnNewPower)
            .OnUpdateCommandUI(ID_NEW_POWER, &CMainFrame::OnUpdateNewPower)
            .OnUpdateCommandUI(ID_NEW_POINTING, &CMainFrame::OnUpdateNewUnregistered)
            .OnUpdateCommandUI(ID_NEW_KIND_14, &CMainFrame::OnUpdateNewUnregistered)
            .OnUpdateCommandUI(ID_NEW_KIND_18, &CMainFrame::OnUpdateNewUnregistered)
            .OnUpdateCommandUI(ID_NEW_KIND_25, &CMainFrame::OnUpdateNewUnregistered)
            .OnCommand(ID_CLOSE_ALL, &CMainFrame::OnCloseAll)
            .OnUpdateCommandUI(ID_CLOSE_ALL, &CMainFrame::OnUpdateCloseAll)
            .OnCommand(ID_LOG, &CMainFrame::OnLog)
            .OnUpdateCommandUI(ID_LOG, &CMainFrame::OnUpdateDisabled)
            .OnCommand(ID_TIMED_BACKUP, &CMainFrame::OnTimedBackup)
            .OnUpdateCommandUI(ID_TIMED_BACKUP, &CMainFrame::OnUpdateDisabled)
            .OnUpdateCommandUI(ID_PREF_LOAD, &CMainFrame::OnUpdateDisabled)
            .OnUpdateCommandUI(ID_PREF_GLOBALCOLLECT, &CMainFrame::OnUpdateDisabled)
            .OnCommand(ID_PREF_AUTOFIND, &CMainFrame::OnPrefAutoFind)
            .OnUpdateCommandUI(ID_PREF_AUTOFIND, &CMainFrame::OnUpdatePrefAutoFind)
            .OnCommand(ID_PREF_LOGO, &CMainFrame::OnPrefLogo)
            .OnUpdateCommandUI(ID_PREF_LOGO, &CMainFrame::OnUpdatePrefLogo)
            .OnCommand(ID_PREF_SAVE, &CMainFrame::OnPrefSave)
            .OnUpdateCommandUI(ID_PREF_SAVE, &CMainFrame::OnUpdatePrefSave)
            .OnCommand(ID_PREF_PROMPT, &CMainFrame::OnPrefPrompt)
            .OnUpdateCommandUI(ID_PREF_PROMPT, &CMainFrame::OnUpdatePrefPrompt)
            .Build();
    return map;
}

CMainFrame::CMainFrame() : workspace_(*this) {}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::StartUp(const CCommandLineInfo& commandLine)
{
    LoadPreferences(nullptr);
    if (!LoadFrame(IDR_MAINFRAME)) {
        return FALSE;
    }
    SetWindowText(AfxGetAppName());
    // An automated run asks nothing and leaves an existing backup where it is.
    if (!commandLine.m_bRunAutomated && BackupFileExists()) {
        // Any answer other than Yes deletes the backup, so the next start does not ask about it
        // again.
        if (ShowMessage(IDS_BACKUP_EXISTS, IDS_BACKUP_CAPTION, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
            SaveBackupAs(BackupFilePath());
        } else {
            DeleteBackupFile();
        }
    }
    return TRUE;
}

CDocument* CMainFrame::OpenWorkspace(LPCTSTR path)
{
    // The leading :: is needed because this member hides the free function of the same name.
    return ::OpenWorkspace(workspace_, path);
}

BOOL CMainFrame::SaveWorkspace(LPCTSTR path)
{
    // The backup goes to the state folder, wherever the program was started.
    if (LoadString(IDS_BACKUP_FILE_NAME) == path) {
        // If the folder cannot be made, the result is FALSE and no write is tried.
        return MakeBackupFolder() && ::SaveWorkspace(workspace_, BackupFilePath().c_str());
    }
    return ::SaveWorkspace(workspace_, path);
}

BOOL CMainFrame::ExportAllAscii(LPCTSTR path)
{
    return ::ExportAllAscii(workspace_, path);
}

void CMainFrame::SetStatusPaneText(int pane, const char* text)
{
    m_statusBar.SetPaneText(pane, text, TRUE);
}

FramePreferences CMainFrame::Preferences() const
{
    // A preference left out here would be saved with its default value and overwrite the stored
    // one, so a new field must be added both here and in TakePreferences.
    FramePreferences prefs;
    prefs.loadPreviousSetup = m_loadPreviousSetup;
    prefs.autoFindAtStart = m_autoFindAtStart;
    prefs.globalCollect = m_globalCollect;
    prefs.backgroundLogo = m_backgroundLogo;
    prefs.saveSetupOnExit = m_saveSetupOnExit;
    prefs.promptOnExit = m_promptOnExit;
    prefs.backupInterval = m_placement.backupInterval;
    return prefs;
}

void CMainFrame::TakePreferences(const FramePreferences& prefs)
{
    m_loadPreviousSetup = prefs.loadPreviousSetup;
    m_autoFindAtStart = prefs.autoFindAtStart;
    m_globalCollect = prefs.globalCollect;
    m_backgroundLogo = prefs.backgroundLogo;
    m_saveSetupOnExit = prefs.saveSetupOnExit;
    m_promptOnExit = prefs.promptOnExit;
    // The interval shares m_placement with the workspace record, so the later of a preference load
    // and a restored placement decides it.
    m_placement.backupInterval = prefs.backupInterval;
}

void CMainFrame::LoadPreferences(CString* lastWorkspace)
{
    // Loading starts from fresh defaults, not from the frame's current values: a key missing from
    // the profile resets its preference.
    FramePreferences prefs;
    prefs.Load(*AfxGetApp(), lastWorkspace);
    TakePreferences(prefs);
}

void CMainFrame::SavePreferences(const char* path)
{
    Preferences().Save(*AfxGetApp(), path);
}

void CMainFrame::AddToRecentFileList(const char* path)
{
    AfxGetApp()->AddToRecentFileList(path);
}

void CMainFrame::WinHelp(DWORD data, UINT command)
{
    // With an application object of another class the request is dropped.
    if (auto* app = dynamic_cast<CBrimlow32App*>(AfxGetApp())) {
        app->WinHelp(data, command);
    }
}

BOOL CMainFrame::FirstIdle()
{
    if (m_firstIdleDone) {
        return FALSE;
    }
    CTavDoc* document = GetActiveTavDoc();
    // Returning here leaves m_firstIdleDone clear, so the actions wait for a later idle call that
    // finds an active document with a card.
    if (document == nullptr || document->m_cardPresent == 0) {
        return FALSE;
    }
    document->OnFirstIdle();
    if (m_globalCollect) {
        document->SetCollect(TRUE);
        document->SetGlobalCollect(TRUE);
    }
    if (m_autoFindAtStart) {
        document->ResetDaq();
        document->RunAutoGain();
    }
    // From now on each call returns at the first test, even if another document becomes active.
    m_firstIdleDone = TRUE;
    return FALSE;
}

CTavDoc* CMainFrame::CreateWorkspaceDocument()
{
    const ViewKindEntry& rectangular = m_viewKinds[VIEW_RECTANGULAR];
    // The result is null when the kind has no template or no CTavDoc comes out of it.
    return rectangular.docTemplate != nullptr ? dynamic_cast<CTavDoc*>(rectangular.docTemplate->CreateNewDocument())
                                              : nullptr;
}

BOOL CMainFrame::OpenDefaultView(CTavDoc* document)
{
    CDocTemplate* docTemplate = m_viewKinds[VIEW_RECTANGULAR].docTemplate;
    if (docTemplate == nullptr) {
        return FALSE;
    }
    // MFC closes an auto-deleting document when its last view goes, so a frame that fails halfway
    // could take the caller's document with it. The flag is off just for the creation and then
    // gets its former value back, on failure too.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        return FALSE;
    }
    // The views get their first update only now, once the frame is known to exist, and the frame
    // is made visible.
    docTemplate->InitialUpdateFrame(frame, document, TRUE);
    return TRUE;
}

void CMainFrame::RestorePlacement(const CFramePlacement& kept)
{
    // The whole record is taken over, backup settings included, and must be in place before
    // MoveToPlacement runs.
    m_placement = kept;
    MoveToPlacement();
    // Either value at 0 stops the timer. With both set, the timer is left as it is; this method
    // does not start one.
    if (m_placement.backupOn == 0 || m_placement.backupInterval == 0) {
        KillTimer(ID_TIMER_BACKUP);
    }
}

void CMainFrame::CheckBackupOnExit()
{
    if (m_placement.backupOn == 0) {
        return;
    }
    // The preferences are read again from the profile, which also replaces the backup interval in
    // m_placement.
    LoadPreferences(nullptr);
    // Cleared before the question, so a second call returns at once whatever the answer was.
    m_placement.backupOn = 0;
    // Without a backup file no question appears. Unlike in StartUp, a No here keeps the file.
    if (!BackupFileExists() ||
        ShowMessage(IDS_BACKUP_EXISTS, IDS_BACKUP_CAPTION, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES) {
        return;
    }
    // The window title serves as the sign that Save As went through. SendMessage returns only
    // after the command has been handled, so the two readings enclose the whole dialog; a title
    // that stays the same counts as not saved.
    const CString before = Widget() != nullptr ? Widget()->windowTitle().toStdString() : CString();
    SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    const CString after = Widget() != nullptr ? Widget()->windowTitle().toStdString() : CString();
    // The backup goes only once the data were saved under a new name; otherwise the next start
    // offers it again.
    if (after != before) {
        DeleteBackupFile();
    }
}

void CMainFrame::StartBackupTimer()
{
    // Counting starts afresh, so a restart does not inherit ticks from the earlier setting. At
    // 6000 ms a tick, an interval of 10 is one minute.
    m_backupTicks = 0;
    DeleteOlderBackupFile(*AfxGetApp());
    KillTimer(ID_TIMER_BACKUP);
    // SetTimer returns 0 when it fails, and the program then ends with a message instead of
    // running on without its backups.
    if (SetTimer(ID_TIMER_BACKUP, kBackupPeriodMs) == 0) {
        FatalAppExit(0, LoadString(IDS_NO_TIMERS_AVAILABLE).c_str());
    }
}

BOOL CMainFrame::CreateClient(const CREATESTRUCT& cs)
{
    // The base makes the MDI client first; the logo object needs it and is attached to it.
    if (!CTavFrame::CreateClient(cs)) {
        return FALSE;
    }
    // The client owns the logo object as its QObject parent, so the frame must not delete it.
    logo_ = new CLogoClient(*MDIClient());
    logo_->SetShown(m_backgroundLogo != FALSE);
    return TRUE;
}

int CMainFrame::OnCreate()
{
    // In MFC, -1 from OnCreate means that the window could not be created, so it is passed on
    // before anything touches the status bar.
    if (CTavFrame::OnCreate() == -1) {
        return -1;
    }
    IvfOnCreate();
    const QFontMetrics metrics(BarHost()->statusBar()->font());
    // Pane 0 keeps its own width. Panes 3 down to 1 use array entries 2 down to 0: pane 2 is sized
    // for the wider of "3D Gain: 999 dB " and "9999.9 nm".
    for (int pane = 3; pane >= 1; --pane) {
        const int width = std::max(metrics.horizontalAdvance(QString::fromUtf8(kPaneSamples[pane - 1])),
                                   metrics.horizontalAdvance(QString::fromUtf8(kPaneLongestTexts[pane - 1])));
        m_statusBar.SetPaneInfo(pane, kPaneIds[pane - 1], SBPS_NORMAL, width);
    }
    return 0;
}

void CMainFrame::OpenViewWithMode(WORD kind, DWORD mode)
{
    // OpenView takes only the kind, so the mode travels in this member and has to be set before
    // the call.
    m_new3DViewMode = mode;
    OpenView(kind);
}

void CMainFrame::OnNewPolar() { OpenView(VIEW_POLAR); }
// Both 3D commands open the kind VIEW_3D and differ only in the mode, 1 for polar and 3 for
// rectangular, which is why they share one update handler.
void CMainFrame::OnNew3DPolar() { OpenViewWithMode(VIEW_3D, kPolar3DMode); }
void CMainFrame::OnNew3DRectangular() { OpenViewWithMode(VIEW_3D, kRectangular3DMode); }
void CMainFrame::OnNewTopographic() { OpenViewWithMode(VIEW_TOPOGRAPHIC, kTopographicMode); }
void CMainFrame::OnNewBeamStatistics() { OpenView(VIEW_BEAM_STATISTICS); }
void CMainFrame::OnNewTimeStatistics() { OpenView(VIEW_TIME_STATISTICS); }
void CMainFrame::OnNewPower() { OpenView(VIEW_POWER); }
void CMainFrame::OnUpdateNewPolar(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_POLAR); }
void CMainFrame::OnUpdateNew3D(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_3D); }
void CMainFrame::OnUpdateNewTopographic(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_TOPOGRAPHIC); }
void CMainFrame::OnUpdateNewBeamStatistics(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_BEAM_STATISTICS); }
void CMainFrame::OnUpdateNewTimeStatistics(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_TIME_STATISTICS); }
void CMainFrame::OnUpdateNewPower(CCmdUI* cmdUI) { UpdateOpenViewCmd(cmdUI, VIEW_POWER); }

void CMainFrame::OnUpdateNewUnregistered(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

void CMainFrame::OnCloseAll()
{
    // FALSE tells MFC that the session is not ending.
    AfxGetApp()->CloseAllDocuments(FALSE);
}

void CMainFrame::OnUpdateCloseAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(MDIGetActive() != nullptr);
}

void CMainFrame::OnLog()
{
    // Without an open view of this kind nothing happens. The message is posted, so the view
    // handles it after this handler has returned.
    if (CView* view = FindView(VIEW_BEAM_STATISTICS)) {
        view->PostMessage(UM_NEW_SCAN, 0, 0);
    }
}

void CMainFrame::OnUpdateDisabled(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

void CMainFrame::TogglePreference(BOOL& flag)
{
    // The flag is a reference to the frame's own member, so the save that follows already writes
    // the new value. The null path keeps the stored last workspace.
    flag = flag ? FALSE : TRUE;
    SavePreferences(nullptr);
}

void CMainFrame::OnPrefAutoFind() { TogglePreference(m_autoFindAtStart); }
void CMainFrame::OnPrefSave() { TogglePreference(m_saveSetupOnExit); }
void CMainFrame::OnPrefPrompt() { TogglePreference(m_promptOnExit); }

void CMainFrame::OnPrefLogo()
{
    TogglePreference(m_backgroundLogo);
    // The pointer is null until CreateClient has run; the flag is then picked up there.
    if (logo_ != nullptr) {
        logo_->SetShown(m_backgroundLogo != FALSE);
    }
}

void CMainFrame::OnUpdatePrefAutoFind(CCmdUI* cmdUI) { cmdUI->SetCheck(m_autoFindAtStart ? 1 : 0); }
void CMainFrame::OnUpdatePrefLogo(CCmdUI* cmdUI) { cmdUI->SetCheck(m_backgroundLogo ? 1 : 0); }
void CMainFrame::OnUpdatePrefSave(CCmdUI* cmdUI) { cmdUI->SetCheck(m_saveSetupOnExit ? 1 : 0); }
void CMainFrame::OnUpdatePrefPrompt(CCmdUI* cmdUI) { cmdUI->SetCheck(m_promptOnExit ? 1 : 0); }

LRESULT CMainFrame::OnThreadScanDone(WPARAM wParam, LPARAM /*lParam*/)
{
    // Only the active document hears of the finished scan; with none active the message is
    // dropped.
    if (CTavDoc* document = GetActiveTavDoc()) {
        document->OnThreadScanDone(wParam);
    }
    return 0;
}
