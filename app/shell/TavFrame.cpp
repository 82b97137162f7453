/*
 * Runs the main window's life: creating it with its bars, placing it, serving its timers and
 * commands, and closing it. The placement record is the shared state: LoadPlacement fills it,
 * moves the window by it and sets the backup timer, and BackupTick later counts ticks against its
 * interval. Timer and poll messages are passed on to the active document and do little without
 * one. The New Window commands only hand a kind number to OpenView and UpdateOpenViewCmd.
 */
#include "shell/TavFrame.h"

#include "document/MessageRequest.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/RectInsideArea.h"
#include "mfc/StringTable.h"
#include "mfc/SystemMetrics.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shell/ProgramVersion.h"
#include "win32/HelpCommands.h"
#include "win32/MessageBoxStyles.h"

#include "services/ClipboardService.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

namespace {

constexpr UINT IDS_PROGRAM_TERMINATING = 10490;
constexpr UINT IDS_LEAVING_ALREADY = 10491;
constexpr UINT IDS_CLEAR_CLIPBOARD = 10492;
constexpr UINT IDS_BAR_STATE_NAME = 11124;
constexpr UINT kIgnoredTimer = 5;
constexpr UINT kStatusIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
// A stored main window smaller than this, or off every screen, is not applied.
constexpr int kMinimumPlacedWidth = 200;
constexpr int kMinimumPlacedHeight = 150;

// Both sides must reach the minimum, so a width of 199 is refused at any height. Touching one
// screen's available area is enough, since FittedToWorkArea then pulls the rectangle in.
bool IsUsableScreenRect(const QRect& rect)
{
    if (rect.width() < kMinimumPlacedWidth || rect.height() < kMinimumPlacedHeight) {
        return false;
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) {
            return true;
        }
    }
    return false;
}

// The work area of the screen the rectangle lies on most, or of the primary screen.
QRect WorkAreaOf(const QRect& rect)
{
    // With a share of 0 to beat, the primary screen remains the answer when the rectangle overlaps
    // no screen. Of two equal shares the first screen found wins.
    QRect best = QGuiApplication::primaryScreen()->availableGeometry();
    int bestShare = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(rect);
        if (shared.width() * shared.height() > bestShare) {
            bestShare = shared.width() * shared.height();
            best = screen->availableGeometry();
        }
    }
    return best;
}

// The rectangle inside the work area of its screen, as the view windows are kept inside the main
// window: shrunk only where it is larger, moved in by as little as it takes.
QRect FittedToWorkArea(const QRect& rect)
{
    const QRect area = WorkAreaOf(rect);
    // FitRectInsideArea gets coordinates relative to the work area, and the area's origin is added
    // back afterwards. QRect::right() and bottom() name the last pixel inside, while RECT edges
    // lie one past it, hence the + 1: left 100 and width 300 give right() 399 and a RECT right of
    // 400.
    const RECT inside =
        FitRectInsideArea(RECT{rect.left() - area.left(), rect.top() - area.top(), rect.right() + 1 - area.left(),
                               rect.bottom() + 1 - area.top()},
                          area.width(), area.height());
    return QRect(QPoint(inside.left, inside.top) + area.topLeft(), QSize(inside.right - inside.left, inside.bottom - inside.top));
}

} // namespace

const MessageMap& CTavFrame::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CTavFrame, CMDIFrameWnd>()
                                      .OnMessage(UM_POLL_ACQUISITION, &CTavFrame::OnPollAcquisition)
                                      .OnMessage(WM_HELP, &CTavFrame::OnHelpInfo)
                                      .OnCommand(ID_NEW_RECTANGULAR, &CTavFrame::OnNewRectangularView)
                                      .OnUpdateCommandUI(ID_NEW_RECTANGULAR, &CTavFrame::OnUpdateNewRectangularView)
                                      .OnCommand(ID_NEW_NOTES, &CTavFrame::OnNewNotes)
                                      .OnUpdateCommandUI(ID_NEW_NOTES, &CTavFrame::OnUpdateNewNotes)
                                      .OnCommand(ID_FILE_PRINT, &CTavFrame::OnFilePrint)
                                      .OnUpdateCommandUI(ID_FILE_PRINT, &CTavFrame::OnUpdateFilePrint)
                                      .OnCommand(ID_FILE_PRINT_SETUP, &CTavFrame::OnFilePrintSetup)
                                      .Build();
    return map;
}

CTavFrame::CTavFrame() = default;

CTavFrame::~CTavFrame() = default;

CTavDoc* CTavFrame::GetActiveTavDoc()
{
    // Null both when no document is active and when the active one is not a CTavDoc, so callers
    // need only one test.
    return dynamic_cast<CTavDoc*>(GetActiveDocument());
}

int CTavFrame::CompareVersion(DWORD version) const
{
    // The leading :: picks the free function; without it the name would find this member.
    return ::CompareVersion(version, m_programVersion);
}

int CTavFrame::ShowMessage(UINT textId, UINT captionId, UINT style)
{
    return CMessageRequest(textId, captionId, style).ShowPausing(GetActiveTavDoc());
}

int CTavFrame::ShowMessageText(UINT textId, const char* caption, UINT style)
{
    return CMessageRequest(textId, caption, style).ShowPausing(GetActiveTavDoc());
}

BOOL CTavFrame::LoadPlacement(CRecordArchive* ar)
{
    // Reads into a copy, so a record that fails partway leaves the current placement, the window
    // and the backup timer as they were.
    CFramePlacement read = m_placement;
    if (!read.Read(ar)) {
        return FALSE;
    }
    m_placement = read;
    MoveToPlacement();
    // A loaded record can also stop a timer that is already running: backup switched off or an
    // interval of 0 ends it.
    if (m_placement.backupOn != 0 && m_placement.backupInterval > 0) {
        StartBackupTimer();
    } else {
        KillTimer(ID_TIMER_BACKUP);
    }
    return TRUE;
}

void CTavFrame::MoveToPlacement()
{
    const QRect rect(m_placement.left, m_placement.top, m_placement.right - m_placement.left,
                     m_placement.bottom - m_placement.top);
    // A rectangle that is refused leaves the window where it is, though the record keeps the
    // values read.
    if (IsUsableScreenRect(rect)) {
        const QRect fitted = FittedToWorkArea(rect);
        MoveWindow(fitted.left(), fitted.top(), fitted.width(), fitted.height(), TRUE);
    }
}

BOOL CTavFrame::SavePlacement(CRecordArchive* ar)
{
    // Only the rectangle is refreshed from the window; the record's other fields are written as
    // they stand. The header goes first, and if it fails the record is not written.
    RECT rect{};
    GetWindowRect(&rect);
    m_placement.left = rect.left;
    m_placement.top = rect.top;
    m_placement.right = rect.right;
    m_placement.bottom = rect.bottom;
    return WriteTypeHeader(ar, RECORD_FRAME) && m_placement.Write(ar) != 0 ? TRUE : FALSE;
}

BOOL CTavFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs)) {
        return FALSE;
    }
    cs.x = 0;
    cs.y = 0;
    cs.cx = GetSystemMetrics(SM_CXFULLSCREEN);
    cs.cy = GetSystemMetrics(SM_CYFULLSCREEN);
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return TRUE;
}

int CTavFrame::OnCreate()
{
    // The base window must exist before the bars are created on it, and the chain stops at the
    // first failure. Returning -1 makes the creation of the window fail.
    if (CMDIFrameWnd::OnCreate() == -1 || !m_toolBar.Create(this) || !m_toolBar.LoadToolBar(IDR_MAINFRAME) ||
        !m_statusBar.Create(this) || !m_statusBar.SetIndicators(kStatusIndicators, std::size(kStatusIndicators))) {
        return -1;
    }
    // The stored bar state is applied only after both bars exist.
    LoadBarState(LoadString(IDS_BAR_STATE_NAME).c_str());
    return 0;
}

void CTavFrame::OnTimer(UINT_PTR id)
{
    CTavDoc* document = GetActiveTavDoc();
    if (document == nullptr) {
        // A pause without a document to resume has nothing left to end.
        if (id == ID_TIMER_PAUSE) {
            KillTimer(id);
        }
        return;
    }
    if (id == kIgnoredTimer) {
        return;
    }
    // The document sees the tick before anything else is done with it. A backup tick then goes to
    // BackupTick, and other ticks drive data acquisition directly.
    document->OnFrameTimer(static_cast<UINT>(id));
    if (id == ID_TIMER_BACKUP) {
        BackupTick(*document);
    } else {
        document->DoDataAcquisition();
    }
}

// An unmodified document needs no backup, so its tick is used for acquisition and leaves the count
// alone. Only ticks that find the document modified are counted: with an interval of 5, the fifth
// of them sets the count back to 0 and saves the workspace under the backup name.
void CTavFrame::BackupTick(CTavDoc& document)
{
    if (!document.IsModified()) {
        document.DoDataAcquisition();
        return;
    }
    if (m_placement.backupOn == 0 || m_placement.backupInterval == 0) {
        return;
    }
    ++m_backupTicks;
    if (m_backupTicks >= m_placement.backupInterval) {
        m_backupTicks = 0;
        SaveWorkspace(LoadString(IDS_BACKUP_FILE_NAME).c_str());
    }
}

LRESULT CTavFrame::OnPollAcquisition(WPARAM wParam, LPARAM lParam)
{
    if (CTavDoc* document = GetActiveTavDoc()) {
        document->PollAcquisition(wParam, lParam);
    }
    return 0;
}

LRESULT CTavFrame::OnHelpInfo(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
    // Help requests for controls, or without a HELPINFO, are answered FALSE, which tells the
    // sender they were not taken.
    if (info == nullptr || info->iContextType != HELPINFO_MENUITEM) {
        return FALSE;
    }
    WinHelp(HID_BASE_COMMAND + static_cast<DWORD>(info->iCtrlId), HELP_CONTEXTPOPUP);
    return TRUE;
}

// The order matters. The bar state is stored before the question, so it is kept even when the user
// answers No and the window stays open. The backup check, the save and the clipboard question need
// the window and its document, so the base class, which goes on with the closing, comes last.
void CTavFrame::OnClose()
{
    SaveBarState(LoadString(IDS_BAR_STATE_NAME).c_str());
    if (m_promptOnExit && ShowMessage(IDS_LEAVING_ALREADY, IDS_PROGRAM_TERMINATING, MB_YESNO | MB_ICONEXCLAMATION) == IDNO) {
        return;
    }
    CheckBackupOnExit();
    if (m_saveSetupOnExit) {
        // SendMessage returns only after the command has been handled, so the save command runs
        // before the closing goes on.
        SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    }
    AskToClearClipboard();
    CMDIFrameWnd::OnClose();
}

void CTavFrame::OnEndSession(BOOL ending)
{
    if (ending) {
        SaveBarState(LoadString(IDS_BAR_STATE_NAME).c_str());
    }
    CMDIFrameWnd::OnEndSession(ending);
}

void CTavFrame::AskToClearClipboard()
{
    // The question appears only when the clipboard holds a picture; the short circuit skips the
    // box otherwise.
    if (Clipboard().HasPicture() &&
        ShowMessage(IDS_CLEAR_CLIPBOARD, IDS_PROGRAM_TERMINATING, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Clipboard().Empty();
    }
}

void CTavFrame::OnDestroy()
{
    // The timer is stopped while the window it belongs to still exists.
    KillTimer(ID_TIMER_BACKUP);
    CMDIFrameWnd::OnDestroy();
}

void CTavFrame::OnNewRectangularView()
{
    OpenView(VIEW_RECTANGULAR);
}

void CTavFrame::OnUpdateNewRectangularView(CCmdUI* cmdUI)
{
    UpdateOpenViewCmd(cmdUI, VIEW_RECTANGULAR);
}

void CTavFrame::OnNewNotes()
{
    OpenView(VIEW_NOTES);
}

void CTavFrame::OnUpdateNewNotes(CCmdUI* cmdUI)
{
    UpdateOpenViewCmd(cmdUI, VIEW_NOTES);
}
