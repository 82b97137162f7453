/*
 * Routes commands, manages bars and decides what closing means for a frame window. Commands try
 * the active view, then the frame's own map, then the application. SetBarHost ties the frame to a
 * Qt main window and to the event dispatcher, whose idle signal refreshes toolbar and status bar
 * state. Bar lookups go through GetControlBar, and bar layout is kept in the application's
 * profile.
 */
#include "mfc/CFrameWnd.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDocument.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"

#include <QAbstractEventDispatcher>
#include <QMainWindow>
#include <QStatusBar>
#include <QThread>
#include <QWhatsThis>
#include <QWidget>

namespace {

constexpr const char* kBarStateEntry = "BarState";
constexpr const char* kStatusBarEntry = "StatusBar";
constexpr int kBarStateVersion = 1;

// A bar shows unless it was hidden; a bar of a frame not yet shown counts as showing.
bool IsBarShown(const CWnd* bar)
{
    return bar != nullptr && bar->Widget() != nullptr && !bar->Widget()->isHidden();
}

bool IsTopLevelLoopIdle()
{
    // The main event loop is level 1; a modal dialog running its own loop raises it to 2, and
    // updates pause until it ends.
    return QThread::currentThread()->loopLevel() <= 1;
}

} // namespace

const MessageMap& CFrameWnd::ClassMessageMap()
{
    static const MessageMap map =
        MessageMapBuilder<CFrameWnd, CWnd>().OnCommand(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp).Build();
    return map;
}

CFrameWnd::~CFrameWnd()
{
    QObject::disconnect(idle_);
}

CView* CFrameWnd::GetActiveView() const
{
    // The view is stored as a handle and looked up at each call; anything that is not a CView
    // yields null.
    return dynamic_cast<CView*>(FromHandle(activeView_));
}

void CFrameWnd::SetActiveView(CView* view)
{
    activeView_ = view != nullptr ? view->GetSafeHwnd() : nullptr;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CView* view = GetActiveView(); view != nullptr && view->OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->OnCmdMsg(id, code, extra) : FALSE;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*document*/, BOOL makeVisible)
{
    const HWND self = m_hWnd;
    // The loop walks a copy because OnInitialUpdate may add or remove children.
    for (CWnd* child : std::vector<CWnd*>(Children())) {
        if (auto* view = dynamic_cast<CView*>(child)) {
            // The first view found becomes active unless one was already set.
            if (GetActiveView() == nullptr) {
                SetActiveView(view);
            }
            view->OnInitialUpdate();
        }
    }
    // An initial update may destroy the frame, so the saved handle is checked before the frame is
    // touched again.
    if (makeVisible && IsWindow(self)) {
        ActivateFrame();
    }
}

void CFrameWnd::ActivateFrame(int showCmd)
{
    ShowWindow(showCmd == -1 ? SW_SHOW : showCmd);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL /*addToTitle*/) {}

CWnd* CFrameWnd::GetControlBar(UINT id) const
{
    for (CWnd* child : Children()) {
        // The id alone is not enough: a child with the same id that is neither a toolbar nor a
        // status bar is passed over.
        if (child->GetDlgCtrlID() == id && (dynamic_cast<CToolBar*>(child) || dynamic_cast<CStatusBar*>(child))) {
            return child;
        }
    }
    return nullptr;
}

void CFrameWnd::SetMessageText(const char* text)
{
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        bar->SetPaneText(0, text);
    }
}

void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show)
{
    if (bar != nullptr && bar->Widget() != nullptr) {
        bar->Widget()->setVisible(show != FALSE);
    }
}

void CFrameWnd::SaveBarState(const char* name) const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || barHost_ == nullptr) {
        return;
    }
    // The state is binary, so it is stored as Base64 text. The version must match the one given to
    // restoreState, which otherwise refuses the state.
    app->WriteProfileString(name, kBarStateEntry, barHost_->saveState(kBarStateVersion).toBase64().constData());
    // QMainWindow's saved state covers toolbars and dock widgets but not the status bar, which
    // therefore has its own entry.
    if (const CWnd* status = GetControlBar(AFX_IDW_STATUS_BAR)) {
        app->WriteProfileInt(name, kStatusBarEntry, IsBarShown(status) ? 1 : 0);
    }
}

void CFrameWnd::LoadBarState(const char* name)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || barHost_ == nullptr) {
        return;
    }
    const CString state = app->GetProfileString(name, kBarStateEntry, "");
    // An unreadable state leaves the bars as they are.
    barHost_->restoreState(QByteArray::fromBase64(QByteArray(state.c_str())), kBarStateVersion);
    if (CWnd* status = GetControlBar(AFX_IDW_STATUS_BAR)) {
        // Without a stored entry the default of 1 shows the status bar.
        ShowControlBar(status, app->GetProfileInt(name, kStatusBarEntry, 1) != 0 ? TRUE : FALSE);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CWnd* child : Children()) {
        if (auto* toolBar = dynamic_cast<CToolBar*>(child)) {
            toolBar->OnUpdateCmdUI(*this);
        } else if (auto* statusBar = dynamic_cast<CStatusBar*>(child)) {
            statusBar->OnUpdateCmdUI(*this);
        }
    }
}

QMainWindow* CFrameWnd::BarHost() const
{
    return barHost_.data();
}

void CFrameWnd::SetBarHost(QMainWindow* host)
{
    barHost_ = host;
    // Dropping the earlier connection keeps a second call from running the idle update twice.
    QObject::disconnect(idle_);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (host == nullptr || dispatcher == nullptr) {
        return;
    }
    const HWND self = m_hWnd;
    // The lambda captures the handle rather than the frame and looks the frame up each time.
    // Passing the host as context ends the connection when the host is destroyed.
    idle_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, host, [self] {
        auto* frame = dynamic_cast<CFrameWnd*>(FromHandle(self));
        if (frame != nullptr && IsTopLevelLoopIdle()) {
            frame->OnIdleUpdateCmdUI();
        }
    });
}

void CFrameWnd::OnContextHelp()
{
    QWhatsThis::enterWhatsThisMode();
}

BOOL CFrameWnd::OnBarCheck(UINT barId)
{
    CWnd* bar = GetControlBar(barId);
    if (bar == nullptr) {
        return FALSE;
    }
    ShowControlBar(bar, IsBarShown(bar) ? FALSE : TRUE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(UINT barId, CCmdUI* cmdUI)
{
    const CWnd* bar = GetControlBar(barId);
    // A missing bar leaves its menu item disabled and unchecked.
    cmdUI->Enable(bar != nullptr ? TRUE : FALSE);
    cmdUI->SetCheck(IsBarShown(bar) ? 1 : 0);
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document == nullptr) {
        DestroyWindow();
        return;
    }
    POSITION position = document->GetFirstViewPosition();
    while (position != 0) {
        const CView* view = document->GetNextView(position);
        // One view in another frame is enough to keep the document open. With two frames on a
        // document, closing the first destroys only that frame; closing the second finds no
        // foreign view and closes the document.
        if (view->GetParentFrame() != this) {
            DestroyWindow();
            return;
        }
    }
    document->OnCloseDocument();
}

void CFrameWnd::OnEndSession(BOOL ending)
{
    if (!ending) {
        return;
    }
    if (CWinApp* app = AfxGetApp()) {
        app->CloseAllDocuments(TRUE);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Idle updates stop before the base class tears the window down.
    QObject::disconnect(idle_);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // The frame must have been allocated with new, and nothing may use it after this call.
    delete this;
}
