#include "mfc/CMDIChildWnd.h"

#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

// Remembers a subwindow's geometry whenever it moves or resizes in its normal state.
class NormalRectKeeper final : public QObject {
public:
    explicit NormalRectKeeper(QMdiSubWindow& window) : QObject(&window), window_(window), normal_(window.geometry()) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool changed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == &window_ && changed && IsNormal()) {
            normal_ = window_.geometry();
        }
        return false;
    }

    bool IsNormal() const { return (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0; }
    const QRect& Normal() const { return normal_; }
    void SetNormal(const QRect& rect) { normal_ = rect; }

private:
    QMdiSubWindow& window_;
    QRect normal_;
};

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
    auto* window = new QMdiSubWindow;
    // No toolkit logo in the title bar.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    window->setWindowIcon(QIcon(noIcon));
    auto* inner = new QMainWindow;
    window->setWidget(inner);
    mainFrame->MDIClient()->addSubWindow(window);
    window->hide();
    auto* keeper = new NormalRectKeeper(*window);
    window->installEventFilter(keeper);
    normal_ = keeper;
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
    const RECT& rect = placement->rcNormalPosition;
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
