#include "mfc/CWnd.h"

#include "mfc/WindowTable.h"
#include "mfc/WindowTimers.h"

#include <QCoreApplication>
#include <QMetaObject>

CWnd::~CWnd()
{
    ReleaseHandle();
}

BOOL CWnd::CreateWindowHandle()
{
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    m_hWnd = WindowTable::Register(this);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    SendMessage(WM_DESTROY);
    ReleaseHandle();
    PostNcDestroy();
    return TRUE;
}

void CWnd::ReleaseHandle()
{
    if (m_hWnd == nullptr) {
        return;
    }
    WindowTimers::KillAll(m_hWnd);
    WindowTable::Unregister(m_hWnd);
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return WindowTable::Lookup(hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void* unused)
{
    return ::SetTimer(m_hWnd, id, elapse, unused);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

void CWnd::SetWindowText(const char* text)
{
    text_ = text != nullptr ? text : "";
}

void CWnd::GetWindowRect(RECT* rect) const
{
    *rect = RECT{0, 0, 0, 0};
}

void CWnd::GetClientRect(RECT* rect) const
{
    *rect = RECT{0, 0, 0, 0};
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return 0;
}

void CWnd::OnTimer(UINT_PTR /*id*/) {}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

BOOL IsWindow(HWND hWnd)
{
    return WindowTable::Lookup(hWnd) != nullptr ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = WindowTable::Lookup(hWnd);
    return window != nullptr ? window->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || hWnd == nullptr) {
        return FALSE;
    }
    // The receiver is looked up at delivery: a window that went meanwhile gets nothing.
    QMetaObject::invokeMethod(
        app, [hWnd, message, wParam, lParam] { ::SendMessage(hWnd, message, wParam, lParam); },
        Qt::QueuedConnection);
    return TRUE;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, void* /*unused*/)
{
    return WindowTimers::Set(hWnd, id, elapse);
}

BOOL KillTimer(HWND hWnd, UINT_PTR id)
{
    return WindowTimers::Kill(hWnd, id);
}
