/*
 * Runs the main window of an MDI program: a QMainWindow whose central widget is a QMdiArea holding
 * the child frames. LoadFrame builds the window, then the client, then whatever OnCreate adds, and
 * last the menu. A change of active child passes through OnActiveChildChanged, which switches menu
 * and keys, tells the old and new views and renews the title. Menu items and shortcuts both become
 * WM_COMMAND messages to this frame, and OnCmdMsg offers commands to the active child first. Menus
 * are built once per resource id and kept for reuse.
 */
#include "mfc/CMDIFrameWnd.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/ActionCmdUI.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMenu.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/FrameResources.h"
#include "mfc/MdiWindowList.h"
#include "mfc/MenuHelpKey.h"
#include "mfc/RecentFileMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Qt callbacks hold the window handle and look the frame up here when they run, so a callback that
// comes after the frame has gone gets null instead of a dangling pointer.
CMDIFrameWnd* FrameOf(HWND hWnd)
{
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hWnd));
}

// Marks an action as connected. ShowRecentFiles walks the same actions again at each update, and a
// second connection would send the command twice for one click.
constexpr const char* kConnectedProperty = "tavConnected";

// A menu item sends its command (the one it has when chosen) to the frame as a menu command;
// connected once.
void ConnectCommand(HWND frame, QMenu& menu, QAction& action)
{
    if (action.property(kConnectedProperty).toBool()) {
        return;
    }
    action.setProperty(kConnectedProperty, true);
    QAction* item = &action;
    // The menu is the connection's context, so the connection ends with it. The command is read
    // when the item is triggered, not when it is connected.
    QObject::connect(&action, &QAction::triggered, &menu,
                     [frame, item] { ::SendMessage(frame, WM_COMMAND, CommandOfAction(item), 0); });
}

// A popup and every popup inside it.
QList<QMenu*> MenuTree(QMenu& menu)
{
    QList<QMenu*> all = menu.findChildren<QMenu*>();
    all.prepend(&menu);
    return all;
}

// Compares contents, so two resources with equal entries in the same order count as the same
// table. A null table equals only another null one.
bool SameKeys(const AcceleratorResource* one, const AcceleratorResource* other)
{
    if (one == nullptr || other == nullptr) {
        return one == other;
    }
    return std::equal(one->entries.begin(), one->entries.end(), other->entries.begin(), other->entries.end(),
                      [](const AcceleratorEntry& a, const AcceleratorEntry& b) {
                          return a.command == b.command && std::strcmp(a.key, b.key) == 0;
                      });
}

// Looks at the popup's own items, not at those of popups inside it.
bool HoldsCommand(const QMenu& menu, UINT command)
{
    const QList<QAction*> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [command](QAction* action) { return CommandOfAction(action) == command; });
}

CString CurrentFolder()
{
    // The error_code form reports a failure, such as a deleted current folder, without throwing;
    // the answer is then empty.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? CString() : folder.string();
}

} // namespace

const MessageMap& CMDIFrameWnd::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CMDIFrameWnd, CFrameWnd>()
                                      .OnCommand(ID_VIEW_TOOLBAR, &CMDIFrameWnd::OnViewToolbar)
                                      .OnUpdateCommandUI(ID_VIEW_TOOLBAR, &CMDIFrameWnd::OnUpdateViewToolbar)
                                      .OnCommand(ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnViewStatusBar)
                                      .OnUpdateCommandUI(ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnUpdateViewStatusBar)
                                      .OnCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade)
                                      .OnCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile)
                                      .OnCommand(ID_APP_EXIT, &CMDIFrameWnd::OnAppExit)
                                      .Build();
    return map;
}

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId)
{
    CREATESTRUCT cs;
    // A frame that already has a window refuses a second load. PreCreateWindow may change cs,
    // whose style and size are used below; FALSE from it stops the load before anything is built.
    if (GetSafeHwnd() != nullptr || !PreCreateWindow(cs)) {
        return FALSE;
    }
    auto* window = new QMainWindow;
    if (const IconResource* icon = FindResource<IconResource>(resourceId)) {
        window->setWindowIcon(QIcon(QString::fromLatin1(icon->path)));
    }
    CreateWindowHandle(window);
    SetBarHost(window);
    resourceId_ = resourceId;
    SetWindowText(AfxGetAppName());
    // The client comes before OnCreate, so an override finds MDIClient ready. A failure in either
    // step destroys the window already made.
    if (!CreateClient(cs)) {
        DestroyWindow();
        return FALSE;
    }
    // Without a positive width and height the window keeps the toolkit's own size and position.
    if (cs.cx > 0 && cs.cy > 0) {
        MoveWindow(cs.x, cs.y, cs.cx, cs.cy, FALSE);
    }
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    OnUpdateFrameMenu();
    return TRUE;
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

BOOL CMDIFrameWnd::CreateClient(const CREATESTRUCT& cs)
{
    auto* window = qobject_cast<QMainWindow*>(Widget());
    if (window == nullptr) {
        return FALSE;
    }
    client_ = new QMdiArea;
    client_->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    client_->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    window->setCentralWidget(client_);
    MdiWindowList::InstallWindowKeys(*window, *client_);
    const HWND self = GetSafeHwnd();
    // The signal's subwindow argument is ignored: OnActiveChildChanged asks MDIGetActive, which
    // can still find a visible child while the current one is closing.
    QObject::connect(client_, &QMdiArea::subWindowActivated, client_, [self] {
        if (CMDIFrameWnd* frame = FrameOf(self)) {
            frame->OnActiveChildChanged();
        }
    });
    return TRUE;
}

int CMDIFrameWnd::OnCreate()
{
    return 0;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (client_ == nullptr) {
        return nullptr;
    }
    // Unlike activeSubWindow, currentSubWindow also answers while the application is inactive, so
    // the menu and commands keep their child when the user switches to another program.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(FromWidget(client_->currentSubWindow()))) {
        return child;
    }
    // The current subwindow is on its way out: the one activated before it that still shows.
    const QList<QMdiSubWindow*> windows = client_->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The history list ends with the most recently activated window, hence the walk from the back.
    // Hidden subwindows are passed over.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        auto* child = dynamic_cast<CMDIChildWnd*>(FromWidget(*it));
        if (child != nullptr && !(*it)->isHidden()) {
            return child;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    auto* window = child != nullptr ? qobject_cast<QMdiSubWindow*>(child->Widget()) : nullptr;
    if (client_ != nullptr && window != nullptr) {
        client_->setActiveSubWindow(window);
        window->raise();
    }
    // Called directly because Qt sends no signal when the child is already the current one. If the
    // signal did come, this second call finds the same view and stops early.
    OnActiveChildChanged();
}

// The menu is renewed before the early return because it depends on the child frame, not its view:
// going from a child without a view to no child at all leaves the view handle null but can change
// the menu.
void CMDIFrameWnd::OnActiveChildChanged()
{
    OnUpdateFrameMenu();
    CMDIChildWnd* child = MDIGetActive();
    CView* view = child != nullptr ? child->GetActiveView() : nullptr;
    const HWND viewHandle = view != nullptr ? view->GetSafeHwnd() : nullptr;
    if (viewHandle == activatedView_) {
        return;
    }
    // Looked up from the handle, so a view destroyed meanwhile gives null and is not called. The
    // new handle is stored before the views are told, so a nested call for the same view returns
    // at once. Going from view A to B, A gets (FALSE, B, A) and then B gets (TRUE, B, A).
    auto* previous = dynamic_cast<CView*>(FromHandle(activatedView_));
    activatedView_ = viewHandle;
    if (previous != nullptr) {
        previous->OnActivateView(FALSE, view, previous);
    }
    if (view != nullptr) {
        view->OnActivateView(TRUE, view, previous);
    }
    OnUpdateFrameTitle(TRUE);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (CWnd* child : Children()) {
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(child)) {
            frames.push_back(frame);
        }
    }
    return frames;
}

QMdiArea* CMDIFrameWnd::MDIClient() const
{
    return client_.data();
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveDocument() : nullptr;
}

// The active child has the first chance at a command, so its handler wins over one of the frame's
// for the same id.
BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && child->OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
    // Every child frame is updated, not just the active one, since each can carry a toolbar of its
    // own.
    for (CMDIChildWnd* child : GetChildFrames()) {
        child->OnIdleUpdateCmdUI();
    }
}

// The active child's menu id wins; without a child, or when its id has no menu resource, the
// frame's own menu is shown. A child frame also calls this after its destruction.
void CMDIFrameWnd::OnUpdateFrameMenu()
{
    const CMDIChildWnd* child = MDIGetActive();
    const UINT wanted = child != nullptr ? child->GetMenuId() : resourceId_;
    ShowMenu(FindResource<MenuResource>(wanted) != nullptr ? wanted : resourceId_);
}

void CMDIFrameWnd::ShowMenu(UINT menuId)
{
    auto* window = qobject_cast<QMainWindow*>(Widget());
    if (window == nullptr || FindResource<MenuResource>(menuId) == nullptr) {
        return;
    }
    if (menuId != menuShown_) {
        QMenuBar* bar = window->menuBar();
        // Clearing the bar does not delete the popups: they are children of the main window and
        // stay in menus_ for the next switch.
        bar->clear();
        for (QMenu* menu : MenusOf(menuId)) {
            bar->addMenu(menu);
        }
        menuShown_ = menuId;
    }
    // Outside the test above, so the keys are checked even when the menu stays. A menu id without
    // a key table uses the frame's own keys.
    InstallAccelerators(FindResource<AcceleratorResource>(menuId) != nullptr ? menuId : resourceId_);
}

// The menu resource must exist, as its lookup is used unchecked; ShowMenu tests for it first.
const std::vector<QMenu*>& CMDIFrameWnd::MenusOf(UINT menuId)
{
    std::vector<QMenu*>& menus = menus_[menuId];
    if (!menus.empty()) {
        return menus;
    }
    const HWND self = GetSafeHwnd();
    for (const MenuItemResource& popup : FindResource<MenuResource>(menuId)->popups) {
        auto* menu = new QMenu(QString::fromUtf8(popup.text), Widget());
        AddMenuItems(*menu, popup.popup);
        for (QMenu* each : MenuTree(*menu)) {
            MenuHelpKey::Install(*each, self);
            QObject::connect(each, &QMenu::aboutToShow, each, [self, each] {
                if (CMDIFrameWnd* frame = FrameOf(self)) {
                    frame->UpdateMenuItems(*each);
                }
            });
            for (QAction* action : each->actions()) {
                if (CommandOfAction(action) != 0) {
                    ConnectCommand(self, *each, *action);
                }
            }
        }
        // Follows the loop because it can put new items in the popup, and it connects those
        // itself.
        ShowRecentFiles(*menu);
        // The popup holding the cascade command also lists the open windows. Qt runs slots in the
        // order they were connected, so the list is filled after UpdateMenuItems has run.
        if (HoldsCommand(*menu, ID_WINDOW_CASCADE)) {
            QPointer<QMdiArea> client = client_;
            QObject::connect(menu, &QMenu::aboutToShow, menu, [client, menu] {
                if (client != nullptr) {
                    MdiWindowList::Show(*menu, *client);
                }
            });
        }
        menus.push_back(menu);
    }
    return menus;
}

// Covers the kept menus that are not on the bar too; a menu not yet built gets its list in
// MenusOf.
void CMDIFrameWnd::OnUpdateRecentFileMenus()
{
    for (const auto& [id, menus] : menus_) {
        for (QMenu* menu : menus) {
            ShowRecentFiles(*menu);
        }
    }
}

void CMDIFrameWnd::ShowRecentFiles(QMenu& popup)
{
    CWinApp* app = AfxGetApp();
    CMenu menu;
    menu.Attach(&popup);
    const bool shown = app != nullptr && UpdateRecentFileMenu(menu, app->GetRecentFiles(), CurrentFolder());
    // The CMenu just borrows the popup, which belongs to the main window, so it lets go before the
    // function can return.
    menu.Detach();
    if (!shown) {
        return;
    }
    for (QMenu* each : MenuTree(popup)) {
        for (QAction* action : each->actions()) {
            const UINT command = CommandOfAction(action);
            if (command >= ID_FILE_MRU_FILE1 && command <= ID_FILE_MRU_LAST) {
                ConnectCommand(GetSafeHwnd(), *each, *action);
            }
        }
    }
}

// Runs as a popup opens, so its items show the state of that moment. Popups inside it have a
// connection of their own.
void CMDIFrameWnd::UpdateMenuItems(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (const UINT command = CommandOfAction(action)) {
            ActionCmdUI state(command, *action);
            state.DoUpdate(this, TRUE);
        }
    }
}

void CMDIFrameWnd::InstallAccelerators(UINT tableId)
{
    const AcceleratorResource* table = FindResource<AcceleratorResource>(tableId);
    // Children that share the same keys switch without the shortcuts being rebuilt.
    if (SameKeys(table, acceleratorsShown_)) {
        return;
    }
    // The switch can come while Qt walks the window's children (an MDI child activated as the
    // window is first shown): the old keys stop at once and their objects go later.
    for (const QPointer<QShortcut>& shortcut : shortcuts_) {
        if (shortcut != nullptr) {
            shortcut->setEnabled(false);
            shortcut->deleteLater();
        }
    }
    shortcuts_.clear();
    acceleratorsShown_ = table;
    if (table == nullptr) {
        return;
    }
    const HWND self = GetSafeHwnd();
    for (const AcceleratorEntry& entry : table->entries) {
        // One shortcut per key: keys bound twice in Qt would fire neither binding.
        auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(entry.key)), Widget());
        const UINT command = entry.command;
        // The high word 1 marks the command as coming from an accelerator; menu items send 0
        // there.
        QObject::connect(shortcut, &QShortcut::activated, shortcut,
                         [self, command] { ::SendMessage(self, WM_COMMAND, MAKEWPARAM(command, 1), 0); });
        shortcuts_.push_back(shortcut);
    }
}

void CMDIFrameWnd::OnClose()
{
    // The documents are closed while the frame and its client still exist.
    if (CWinApp* app = AfxGetApp()) {
        app->CloseAllDocuments(FALSE);
    }
    DestroyWindow();
}

void CMDIFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    // Only the application's main window ends the program. The pointer is cleared first, so the
    // application no longer refers to a frame being destroyed.
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
    CFrameWnd::OnDestroy();
}

// This handler and its update handler name the bar by the same AFX_IDW id, not by the command's
// id, so the item's state and its action concern one bar. The status bar pair does likewise.
void CMDIFrameWnd::OnViewToolbar()
{
    OnBarCheck(AFX_IDW_TOOLBAR);
}

void CMDIFrameWnd::OnUpdateViewToolbar(CCmdUI* cmdUI)
{
    OnUpdateControlBarMenu(AFX_IDW_TOOLBAR, cmdUI);
}

void CMDIFrameWnd::OnViewStatusBar()
{
    OnBarCheck(AFX_IDW_STATUS_BAR);
}

void CMDIFrameWnd::OnUpdateViewStatusBar(CCmdUI* cmdUI)
{
    OnUpdateControlBarMenu(AFX_IDW_STATUS_BAR, cmdUI);
}

// Like OnWindowTile, needs the client that LoadFrame created.
void CMDIFrameWnd::OnWindowCascade()
{
    MdiWindowList::Cascade(*client_);
}

void CMDIFrameWnd::OnWindowTile()
{
    client_->tileSubWindows();
}

void CMDIFrameWnd::OnAppExit()
{
    // Exit goes through WM_CLOSE, so it takes the same path as closing the window, documents
    // included.
    SendMessage(WM_CLOSE);
}
