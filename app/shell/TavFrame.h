#pragma once

#include "document/MainFrameServices.h"
#include "document/RecordArchive.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"
#include "shell/FramePlacement.h"
#include "shell/ViewKindEntry.h"
#include "views/common/MainFrameViewServices.h"
#include "views/common/ViewKind.h"

#include <array>
#include <memory>
#include <vector>

class QPrinter;

class CTavDoc;
class CTavView;

// The timer of the automatic backup.
constexpr UINT ID_TIMER_BACKUP = 1;

// The main frame base: the view-kind table and the opening of views, the message boxes of the
// shell (each pauses collection first), the main window's placement record, the preference flags,
// the two timers, the toolbar and status bar, and the close sequence. The workspace files, the
// preferences and the backup (declared here, pure) belong to the frame that completes it.
class CTavFrame : public CMDIFrameWnd, public MainFrameServices, public MainFrameViewServices {
public:
    DECLARE_MESSAGE_MAP()

    static constexpr int kMaxOpenViews = 20;

    CTavFrame();
    ~CTavFrame() override;

    virtual CDocument* OpenWorkspace(LPCTSTR path) = 0;
    virtual BOOL SaveWorkspace(LPCTSTR path) = 0;
    virtual BOOL ExportAllAscii(LPCTSTR path) = 0;
    // Reads the main window's record and takes it over only when one was read; then places the
    // window and starts or stops the backup timer.
    virtual BOOL LoadPlacement(CRecordArchive* ar);
    virtual BOOL SavePlacement(CRecordArchive* ar);

    void RegisterViewKind(WORD kind, CDocTemplate* docTemplate, ViewClassTest viewClass, int maxOpen,
                          UINT limitMessage);
    void SetViewOptions(DWORD documentRecordType, BOOL allow3DViews, BOOL allowPowerView);
    BOOL IsViewKindRegistered(WORD kind) const;
    // Views of the class (all when null) of the active child's document; 0 without an active child.
    int CountViews(ViewClassTest viewClass);
    void ActivateView(WORD kind);
    CView* FindView(WORD kind);
    // The New Window logic: gates, the kind's limit, the limit of 20 windows; the new view or null.
    CView* OpenView(WORD kind);
    void UpdateOpenViewCmd(CCmdUI* cmdUI, WORD kind);
    // A view of the workspace reader: no limits or gates; FALSE when nothing could be made, else
    // what the view's LoadViewState answers.
    BOOL OpenViewFromFile(CDocument* document, WORD kind, CRecordArchive* ar);
    int CompareVersion(DWORD version) const;

    int ShowMessage(UINT textId, UINT captionId, UINT style) override;
    int ShowMessageText(UINT textId, const char* caption, UINT style) override;
    DWORD GetFileVersion() const override { return m_fileVersion; }
    DWORD GetNew3DViewMode() const override { return m_new3DViewMode; }
    BOOL IsPrinting() const override { return m_printing; }

    CFramePlacement m_placement;
    DWORD m_new3DViewMode = 3;
    BOOL m_loadPreviousSetup = FALSE;
    BOOL m_autoFindAtStart = FALSE;
    BOOL m_globalCollect = FALSE;
    BOOL m_backgroundLogo = FALSE;
    BOOL m_promptOnExit = FALSE;
    BOOL m_saveSetupOnExit = FALSE;
    BOOL m_printing = FALSE;
    CStatusBar m_statusBar;
    CToolBar m_toolBar;
    DWORD m_programVersion = kProgramVersion;
    DWORD m_fileVersion = 0;
    BOOL m_firstIdleDone = FALSE;
    WORD m_backupTicks = 0;
    std::array<ViewKindEntry, kViewKindCount> m_viewKinds{};
    DWORD m_documentRecordType = 0;
    BOOL m_3DViewsAllowed = FALSE;
    BOOL m_powerViewAllowed = FALSE;

protected:
    // Asks the user about the backup file before the program ends.
    virtual void CheckBackupOnExit() = 0;
    // Starts timer 1 for the backup settings of the placement record.
    virtual void StartBackupTimer() = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    // The close sequence without its questions: the backup stays for the next start to offer.
    void OnEndSession(BOOL ending) override;
    void OnDestroy() override;
    LRESULT OnPollAcquisition(WPARAM wParam, LPARAM lParam);
    // F1 on a menu item shows its command's prompt as a pop-up; TRUE when taken.
    LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);
    void OnNewRectangularView();
    void OnUpdateNewRectangularView(CCmdUI* cmdUI);
    void OnNewNotes();
    void OnUpdateNewNotes(CCmdUI* cmdUI);
    // Prints the active child window whole (Selection) or the main window's client area, one job
    // per copy; the first failed copy is reported and ends the command.
    void OnFilePrint();
    void OnUpdateFilePrint(CCmdUI* cmdUI);
    // Page and printer settings kept for the following print jobs.
    void OnFilePrintSetup();

    CTavDoc* GetActiveTavDoc();
    // Moves the main window to the placement record's rectangle.
    void MoveToPlacement();

private:
    const ViewKindEntry* RegisteredKind(WORD kind) const;
    BOOL PassesDocumentGates(WORD kind, CTavDoc& document) const;
    void BackupTick(CTavDoc& document);
    void AskToClearClipboard();
    QPrinter& Printer();
    // The open 3D and topographic views of the active document.
    std::vector<CView*> SceneViews();
    // The scene views draw on white while the printing flag is set; they redraw at once.
    void RedrawForPrinting();

    // The printer every print job and Print Setup use, made at the first use.
    std::unique_ptr<QPrinter> m_printer;
};
