#include "mfc/CMDIChildWnd.h"

#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/RectInsideArea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStatusBar>

// A subwindow that remembers its geometry whenever it moves or resizes in its normal state. The
// check follows the subwindow's own handling: while the MDI client resizes a maximised subwindow,
// Qt clears the maximised state until that handling puts it back.
class NormalRectSubWindow final : public QMdiSubWindow {
public:
    bool IsNormal() const { return (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0; }
    const QRect& Normal() const { return normal_; }
    void SetNormal(const QRect& rect) { normal_ = rect; }

protected:
    void moveEvent(QMoveEvent* event) override
    {
        QMdiSubWindow::moveEvent(event);
        KeepIfNormal();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QMdiSubWindow::resizeEvent(event);
        KeepIfNormal();
    }

private:
    void KeepIfNormal()
    {
        if (IsNormal()) {
            normal_ = geometry();
        }
    }

    QRect normal_;
};

namespace {

// Bars take their height from their panes, which take their style's frames only once polished:
// a main window that was never shown is laid out as it will be once it is.
void LayOutAsShown(QWidget& top)
{
    for (QWidget* widget : top.findChildren<QWidget*>()) {
        widget->ensurePolished();
    }
    for (QStatusBar* bar : top.findChildren<QStatusBar*>()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(bar, &request);
    }
    if (top.layout() != nullptr) {
        top.layout()->invalidate();
        top.layout()->activate();
    }
}

// The inside of the MDI client without scroll bars: it shows them only while a window reaches
// outside, which a window brought inside no longer does. While the main window has not been shown
// its children get no resize events: its layout is run again for its present size.
QSize ClientAreaSize(QMdiArea& client)
{
    QWidget* top = client.window();
    if (!top->isVisible()) {
        LayOutAsShown(*top);
    }
    return client.maximumViewportSize();
}

} // namespace

const MessageMap& CMDIChildWnd::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CMDIChildWnd, CFrameWnd>().Build();
    return map;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, CMDIFrameWnd* mainFrame, CCreateContext* context)
{
    if (mainFrame == nullptr || mainFrame->MDIClient() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    resourceId_ = resourceId;
    mainFrame_ = mainFrame->GetSafeHwnd();
    auto* window = new NormalRectSubWindow;
    // No toolkit logo in the title bar.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    window->setWindowIcon(QIcon(noIcon));
    auto* inner = new QMainWindow;
    window->setWidget(inner);
    mainFrame->MDIClient()->addSubWindow(window);
    window->hide();
    window->SetNormal(window->geometry());
    normal_ = window;
    CreateWindowHandle(window, mainFrame);
    SetBarHost(inner);
    if (context == nullptr || !context->m_createView) {
        return TRUE;
    }
    CView* view = context->m_createView();
    if (view == nullptr || !view->Create(this, context->m_pCurrentDoc)) {
        return FALSE;
    }
    inner->setCentralWidget(view->Widget());
    SetActiveView(view);
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(FromHandle(mainFrame_));
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->MDIActivate(this);
    }
}

QMdiSubWindow* CMDIChildWnd::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(Widget());
}

BOOL CMDIChildWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (placement == nullptr || SubWindow() == nullptr || normal_ == nullptr) {
        return FALSE;
    }
    const QRect& normal = normal_->Normal();
    placement->length = kWindowPlacementLength;
    placement->flags = 0;
    placement->showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{0, 0};
    placement->ptMaxPosition = POINT{0, 0};
    placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(),
                                       normal.top() + normal.height()};
    return TRUE;
}

BOOL CMDIChildWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    QMdiSubWindow* window = SubWindow();
    if (placement == nullptr || window == nullptr || normal_ == nullptr) {
        return FALSE;
    }
    const RECT rect = KeepInsideClient(placement->rcNormalPosition);
    const QRect normal(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (!normal_->IsNormal()) {
        window->showNormal();
    }
    window->setGeometry(normal);
    normal_->SetNormal(window->geometry());
    switch (placement->showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        window->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        window->showMaximized();
        break;
    default:
        break;
    }
    return TRUE;
}

RECT CMDIChildWnd::KeepInsideClient(const RECT& rect) const
{
    const CMDIFrameWnd* frame = GetMDIFrame();
    QMdiArea* client = frame != nullptr ? frame->MDIClient() : nullptr;
    if (client == nullptr) {
        return rect;
    }
    const QSize area = ClientAreaSize(*client);
    return FitRectInsideArea(rect, area.width(), area.height());
}

BOOL CMDIChildWnd::IsIconic() const
{
    return SubWindow() != nullptr && SubWindow()->isMinimized() ? TRUE : FALSE;
}

BOOL CMDIChildWnd::IsZoomed() const
{
    return SubWindow() != nullptr && SubWindow()->isMaximized() ? TRUE : FALSE;
}

void CMDIChildWnd::ActivateFrame(int showCmd)
{
    QMdiSubWindow* window = SubWindow();
    if (window == nullptr) {
        return;
    }
    if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE) {
        window->showMinimized();
    } else if (showCmd == SW_SHOWMAXIMIZED) {
        window->showMaximized();
    } else {
        window->show();
    }
    MDIActivate();
}

void CMDIChildWnd::PostNcDestroy()
{
    const HWND mainFrame = mainFrame_;
    CFrameWnd::PostNcDestroy();
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(FromHandle(mainFrame))) {
        frame->OnUpdateFrameMenu();
    }
}
