#pragma once

#include "mfc/CWnd.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>

class CCmdUI;
class CDocTemplate;
class CDocument;
class CView;
class QMainWindow;

// Control ids of a frame's bars and of its view.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// What a frame is made with: the document its view shows, the template, and the view's factory.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_createView;
};

// A frame window: a Qt main window that carries toolbars and a status bar around its content.
// Commands reach its active view (and through it the document) before its own maps and the
// application's. Bar states are kept in the profile under a name.
class CFrameWnd : public CWnd {
public:
    DECLARE_MESSAGE_MAP()

    CFrameWnd() = default;
    ~CFrameWnd() override;

    CView* GetActiveView() const;
    void SetActiveView(CView* view);
    virtual CDocument* GetActiveDocument();

    // The active view (and its document), the frame's own maps, then the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    // Runs OnInitialUpdate of each view of the frame, then shows and activates the frame when
    // asked; the views see their first update before the frame is ever shown.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void ActivateFrame(int showCmd = -1);
    // The caption may follow the active document; called when the active child changes. The
    // caption stays as the program set it unless a frame composes its own.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    // A bar of this frame by its control id, or null.
    CWnd* GetControlBar(UINT id) const;
    void ShowControlBar(CWnd* bar, BOOL show);
    // Which bars show and where they dock, under a name of the profile.
    void SaveBarState(const char* name) const;
    void LoadBarState(const char* name);

    // Toolbar buttons and status panes take the state their update handlers give, along this
    // frame's route. Runs whenever the event loop falls idle at its top level.
    virtual void OnIdleUpdateCmdUI();

    QMainWindow* BarHost() const;

    // The session ends (a logout or a termination signal): every document closes and the frame
    // goes, without a question.
    virtual void OnEndSession(BOOL ending);

    // Shows the text in the message pane of the frame's status bar, if it has one.
    void SetMessageText(const char* text);

protected:
    // The Qt main window that carries this frame's bars (the frame's own widget or inside it).
    void SetBarHost(QMainWindow* host);
    // Context help mode: the next toolbar button or menu item clicked shows its prompt instead
    // of running its command.
    void OnContextHelp();
    // Shows or hides the bar with that id; the update form checks it while it shows.
    BOOL OnBarCheck(UINT barId);
    void OnUpdateControlBarMenu(UINT barId, CCmdUI* cmdUI);
    // The frame of a document's last view closes the document (through its frames); any other
    // frame destroys itself.
    void OnClose() override;
    void OnDestroy() override;
    // Frames delete themselves after their window.
    void PostNcDestroy() override;

private:
    HWND activeView_ = nullptr;
    QPointer<QMainWindow> barHost_;
    QMetaObject::Connection idle_;
};
