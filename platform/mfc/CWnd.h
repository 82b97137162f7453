#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win32/WindowTypes.h"

// A window of the framework. The C++ object exists before and after its window: CreateWindowHandle
// enters it in the table of live windows, DestroyWindow runs OnDestroy (the object is still whole),
// leaves the table, stops its timers and then calls PostNcDestroy, where views and frames delete
// themselves. Messages posted to a handle that has left the table are dropped.
class CWnd : public CObject {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    BOOL CreateWindowHandle();
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The live window of a handle, or null when the window has gone.
    static CWnd* FromHandle(HWND hWnd);

    // Dispatches at once through WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for the event loop; thread-safe.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A timer keyed by (window, id): setting an existing id replaces and restarts it. WM_TIMER
    // arrives through the event loop, also inside modal loops. Returns 0 when no timer can be made.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    virtual void SetWindowText(const char* text);
    CString GetWindowText() const { return text_; }

    // Rectangles of a window that shows nothing are empty.
    virtual void GetWindowRect(RECT* rect) const;
    virtual void GetClientRect(RECT* rect) const;

    HWND m_hWnd = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnDestroy();
    virtual void PostNcDestroy();

private:
    void ReleaseHandle();

    CString text_;
};

BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to the event loop of the application; FALSE when there is no application object.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, void* unused);
BOOL KillTimer(HWND hWnd, UINT_PTR id);
