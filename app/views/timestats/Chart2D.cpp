/*
 * Creates the chart's child window first and then the chart attached to it, and takes them down in
 * reverse order.
 */
#include "views/timestats/Chart2D.h"

#include "chart2d/Chart2DWidget.h"

CChart2D::~CChart2D()
{
    // The chart is attached to the window, so its handle is let go first.
    chart_.reset();
    DestroyWindow();
}

BOOL CChart2D::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (parent == nullptr || parent->Widget() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    auto* window = new Chart2DWidget(parent->Widget());
    if (!CreateWindowHandle(window, parent, id)) {
        // The window has no owner yet when its handle could not be made, so it is deleted here.
        delete window;
        return FALSE;
    }
    SetWindowText(windowName != nullptr ? windowName : "");
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    ShowWindow((style & WS_VISIBLE) != 0 ? SW_SHOW : SW_HIDE);
    chart_ = XrtCreate();
    if (!chart_) {
        return FALSE;
    }
    XrtAttachWindow(chart_, *window);
    return TRUE;
}
