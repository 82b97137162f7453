/*
 * Gives document views their base: a white widget inside a frame, painted through OnDraw and
 * linked to a document. Create registers the view with the document, and the destructor removes it
 * again. A right-button release travels from the widget as WM_RBUTTONUP through WindowProc to
 * OnRButtonUp. Views have to be allocated with new, because PostNcDestroy deletes them.
 */
#include "mfc/CView.h"

#include "mfc/CDocument.h"
#include "mfc/CPaintDC.h"
#include "mfc/CFrameWnd.h"

#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace {

// The view's widget: a white client area that reports the right button's release.
class ViewWidget final : public QWidget {
public:
    ViewWidget()
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
        // Qt fills the widget with the Window colour before each paint event, so OnDraw starts on
        // white.
        setAutoFillBackground(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        CWnd* view = CWnd::FromWidget(this);
        if (event->button() != Qt::RightButton || view == nullptr) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        view->SendMessage(WM_RBUTTONUP, 0,
                          MAKELONG(static_cast<WORD>(event->pos().x()), static_cast<WORD>(event->pos().y())));
    }
};

} // namespace

const MessageMap& CView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CView, CWnd>().Build();
    return map;
}

CView::~CView()
{
    // Without this the document would keep a pointer to a destroyed view.
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*pHint*/) {}

CFrameWnd* CView::GetParentFrame() const
{
    // The search climbs through any windows in between, so the view need not be a direct child of
    // the frame.
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
            return frame;
        }
    }
    return nullptr;
}

BOOL CView::Create(CFrameWnd* frame, CDocument* document)
{
    if (frame == nullptr || GetSafeHwnd() != nullptr) {
        // A refused view is released here, so the caller must not use it after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    CreateWindowHandle(new ViewWidget, frame, AFX_IDW_PANE_FIRST);
    if (document != nullptr) {
        document->AddView(this);
    }
    return TRUE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_RBUTTONUP) {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    const auto packed = static_cast<std::uintptr_t>(lParam);
    // The casts to short restore the sign: an x of -5 is packed as 65531 and comes out as -5.
    OnRButtonUp(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))});
    return 0;
}

void CView::OnActivateView(BOOL /*activate*/, CView* /*activateView*/, CView* /*deactiveView*/) {}

void CView::OnRButtonUp(UINT /*flags*/, POINT /*point*/) {}

void CView::OnDraw(CDC* /*pDC*/) {}

void CView::OnPaint()
{
    CPaintDC dc(Widget());
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    // The document is asked only when the view has not handled the command.
    return m_pDocument != nullptr ? m_pDocument->OnCmdMsg(id, code, extra) : FALSE;
}

void CView::PostNcDestroy()
{
    // Nothing may touch the view's members after this.
    delete this;
}
