#pragma once

#include "mfc/CFrameWnd.h"

#include <QPointer>
#include <map>
#include <vector>

struct AcceleratorResource;
class CMDIChildWnd;
class QMdiArea;
class QMenu;
class QShortcut;

// Window styles a frame's creation honours.
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;

// Where and how a frame window is made; PreCreateWindow may change it. A size of 0 keeps Qt's.
struct CREATESTRUCT {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
};

// The main window of a multiple-document program: a Qt main window around an MDI client that
// holds the child frames. It shows the menu bar and keys of the active child's template (its own
// when no child is open); the menu popup holding Cascade lists the open children, and Ctrl+F6
// cycles through them. The active child is the current subwindow, also while another
// application is active.
class CMDIFrameWnd : public CFrameWnd {
public:
    DECLARE_MESSAGE_MAP()

    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Creates the window with the menu, keys and title of its resource; FALSE when PreCreateWindow,
    // CreateClient or OnCreate refuses.
    BOOL LoadFrame(UINT resourceId);

    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd* child);
    // The child frames in the order they were made.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    QMdiArea* MDIClient() const;

    CDocument* GetActiveDocument() override;
    // The active child frame's route, then this frame's own.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    void OnIdleUpdateCmdUI() override;

    // Shows the menu and keys of the active child's template, or the frame's own.
    void OnUpdateFrameMenu();
    // Every menu of the frame shows the application's recent-file list anew.
    void OnUpdateRecentFileMenus();
    UINT GetShownMenuId() const { return menuShown_; }

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the MDI client; a frame that shows something behind the children extends it.
    virtual BOOL CreateClient(const CREATESTRUCT& cs);
    // After the window and its client exist: bars and the like. -1 refuses the creation.
    virtual int OnCreate();
    // The framework's close: every document closes through its frames, then the window goes.
    void OnClose() override;
    void OnDestroy() override;

    void OnViewToolbar();
    void OnUpdateViewToolbar(CCmdUI* cmdUI);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* cmdUI);
    void OnWindowCascade();
    void OnWindowTile();
    void OnAppExit();

private:
    // After the active child changed: the views that lost and gained the activation hear of it,
    // and the caption may follow.
    void OnActiveChildChanged();
    void ShowMenu(UINT menuId);
    const std::vector<QMenu*>& MenusOf(UINT menuId);
    void InstallAccelerators(UINT tableId);
    void UpdateMenuItems(QMenu& menu);
    void ShowRecentFiles(QMenu& menu);

    UINT resourceId_ = 0;
    QPointer<QMdiArea> client_;
    HWND activatedView_ = nullptr;
    UINT menuShown_ = 0;
    std::map<UINT, std::vector<QMenu*>> menus_;
    const AcceleratorResource* acceleratorsShown_ = nullptr;
    std::vector<QPointer<QShortcut>> shortcuts_;
};
