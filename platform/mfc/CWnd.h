#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "win32/WindowTypes.h"

#include <QPointer>
#include <QWidget>
#include <vector>


// Notification codes, in the high word of a WM_COMMAND's wParam.
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;

// A window of the framework, in a tree of parent and child windows. The C++ object exists before
// and after its window: CreateWindowHandle enters it in the table of live windows, with the Qt
// widget it shows when it has one (a window without a widget is possible) and which it owns from
// then on. DestroyWindow destroys the children first, runs OnDestroy (the object is still whole),
// leaves the table, stops its timers, lets go of its widget and calls PostNcDestroy, where views
// and frames delete themselves. A window destroyed while a message is being dispatched deletes
// its widget once the event loop is back (the widget may be the one whose signal is running).
// Messages posted to a handle that has left the table are dropped.
class CWnd : public CCmdTarget {
public:
    DECLARE_MESSAGE_MAP()

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // widget may be null; id is the control id under its parent.
    BOOL CreateWindowHandle(QWidget* widget = nullptr, CWnd* parent = nullptr, UINT id = 0);
    virtual BOOL DestroyWindow();
    // Lets go of the handle and hands the widget back, destroying neither (the widget then
    // belongs to the caller).
    QWidget* DetachWidget();
    // Called once a window object has taken over an existing control (subclassing).
    virtual void PreSubclassWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The live window of a handle, or null when the window has gone.
    static CWnd* FromHandle(HWND hWnd);
    // The live window that shows a widget, or null.
    static CWnd* FromWidget(const QWidget* widget);
    QWidget* Widget() const { return widget_.data(); }

    CWnd* GetParent() const { return parent_; }
    const std::vector<CWnd*>& Children() const { return children_; }
    UINT GetDlgCtrlID() const { return id_; }
    // The child window with that control id, or null.
    CWnd* GetDlgItem(int id) const;

    // Dispatches at once through WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for the event loop; thread-safe.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A timer keyed by (window, id): setting an existing id replaces and restarts it. WM_TIMER
    // arrives through the event loop, also inside modal loops. Returns 0 when no timer can be made.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Setting the text of an edit control notifies its parent with EN_CHANGE, as typing does.
    void SetWindowText(const char* text);
    CString GetWindowText() const;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // A top-level window: screen position and outer size, frame included. A child: position in
    // its parent's client area and size.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    // Screen rectangle, frame included; empty for a window that shows nothing.
    virtual void GetWindowRect(RECT* rect) const;
    virtual void GetClientRect(RECT* rect) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // Answers the window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    // The children as dialog items.
    void SetDlgItemText(int id, const char* text);
    CString GetDlgItemText(int id) const;
    // The item's text as a whole number (blanks around it allowed); 0, with translated FALSE,
    // when it is none or out of range.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    // Checks `check` and clears the other buttons of first ... last.
    void CheckRadioButton(int first, int last, int check);
    // The checked button of first ... last, 0 for none.
    int GetCheckedRadioButton(int first, int last) const;
    UINT IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, UINT check);

    // A message box through the message-box service; the caption defaults to the application's
    // name.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    HWND m_hWnd = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND. A control's notification goes to the maps at once; a command (no control)
    // runs only when its update handler leaves it enabled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnDestroy();
    // The close box; destroys the window.
    virtual void OnClose();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    virtual void OnKillFocus(CWnd* newWindow);
    // The handlers of paint and mouse messages draw and act themselves; calling the base hands
    // the event to the widget's own handling as well.
    virtual void OnPaint();
    virtual void OnLButtonDown(UINT flags, POINT point);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual void OnMouseLeave();
    virtual void PostNcDestroy();
    // The widget's own handling of the event being dispatched (see OnPaint).
    void Default() { passToWidget_ = true; }
    // Sends code to the parent as this control's WM_COMMAND notification.
    void NotifyParent(WORD code);
    void SetCursor(HCURSOR cursor);

private:
    friend class WidgetEventBridge;

    // Dispatches an event of the widget; false when the widget's own handling should run too.
    bool DispatchWidgetEvent(UINT message, WPARAM wParam, LPARAM lParam);
    void ReleaseHandle();
    void ReleaseWidget();

    QPointer<QWidget> widget_;
    CWnd* parent_ = nullptr;
    std::vector<CWnd*> children_;
    UINT id_ = 0;
    CString text_;
    bool passToWidget_ = false;
};

BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to the event loop of the application; FALSE when there is no application object.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, void* unused);
BOOL KillTimer(HWND hWnd, UINT_PTR id);
// Whether a message is being dispatched to some window now (GUI thread).
bool IsDispatchingMessage();
