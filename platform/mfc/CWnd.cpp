/*
 * Gives Qt widgets the manner of platform windows: handles, messages, parents and numbered
 * children. CreateWindowHandle enters the window in the WindowTable and puts an event filter on
 * its widget; the filter turns Qt events into messages, which SendMessage passes to WindowProc and
 * on to the virtual handlers or the message map. Code that may run after a window has gone keeps
 * its handle, not its pointer, and looks it up again. DestroyWindow ends the children first and
 * calls PostNcDestroy last. The dispatch depth, shared by all windows, decides whether a widget is
 * deleted at once or later.
 */
#include "mfc/CWnd.h"

#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "mfc/WidgetText.h"
#include "mfc/WindowTable.h"
#include "mfc/WindowTimers.h"
#include "services/MessageBoxService.h"
#include "settings/ProfileChangeSet.h"

#include <QAbstractButton>
#include <QPointer>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace {

// The widget property that holds the window's handle; FromWidget follows it back to the window.
constexpr const char* kHandleProperty = "tavHwnd";

// Depth of the messages being dispatched on the GUI thread.
int dispatchDepth = 0;

// Held by a posting thread while it queues a message, and taken by the delivery before it reads
// it: the order Qt's own queue lock gives, in a form that race detectors see.
std::mutex& PostingLock()
{
    static std::mutex lock;
    return lock;
}

// One message and everything it sends; the profile writes of the outermost (a command, a
// window's close, a dialog's OK) reach the file together.
class DispatchScope {
public:
    DispatchScope() { ++dispatchDepth; }
    // The body runs before the member is destroyed, so the depth has already dropped when the
    // change set ends.
    ~DispatchScope() { --dispatchDepth; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    // Nested messages open nested change sets, and only the end of the outermost one writes the
    // file.
    const ProfileChangeSet profileChanges_;
};

// Each coordinate is cut to 16 bits: x = -5 is packed as 0xFFFB. PointOf undoes this.
LPARAM PointParam(const QPoint& point)
{
    return MAKELONG(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

POINT PointOf(LPARAM lParam)
{
    // The cast to short restores the sign, so 0xFFFB reads as -5 and not 65531. Points left of or
    // above the window need this.
    return POINT{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                 static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

// Right and bottom lie just past the last pixel: (10, 20) with size 100 x 50 gives right 110 and
// bottom 70. QRect::right() would give 109, so the size is used instead.
RECT RectOf(const QPoint& topLeft, const QSize& size)
{
    return RECT{topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height()};
}

// A whole number, blanks around it allowed.
bool ParseInteger(const CString& text, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    // No digits at all, as in an empty text, leaves end at begin; a number too large for long long
    // sets errno. Both are refused.
    if (end == begin || errno != 0) {
        return false;
    }
    // strtoll skips blanks in front by itself, but those behind are skipped here: "42 " passes,
    // "42 x" does not.
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    return *end == '\0';
}

} // namespace

namespace {

// A window that lost the focus hears of it once the focus has moved, so that its handler may
// take the focus back.
void ReportFocusChanges()
{
    // Connects once for each application object. The QPointer turns null when that object is
    // destroyed, so a later one is connected anew.
    static QPointer<QApplication> connectedTo;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || connectedTo == app) {
        return;
    }
    connectedTo = app;
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget* old, QWidget* now) {
        // Widgets without a window of their own are passed over. The message carries the handle of
        // the window that gains the focus, or null when the focus went to no such window.
        if (CWnd* window = CWnd::FromWidget(old)) {
            CWnd* next = CWnd::FromWidget(now);
            window->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next != nullptr ? next->GetSafeHwnd() : nullptr));
        }
    });
}

} // namespace

// Turns the events of a window's widget into the window's messages.
class WidgetEventBridge final : public QObject {
public:
    // The widget owns the bridge. The bridge keeps the handle because the window object may be
    // gone while its widget still waits for deletion.
    WidgetEventBridge(HWND hWnd, QObject* widget) : QObject(widget), hWnd_(hWnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        CWnd* window = CWnd::FromHandle(hWnd_);
        // False hands the event on to the widget untouched. This is the way for a widget that
        // outlived its window or was detached from it.
        if (window == nullptr || watched != window->Widget()) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Close:
            // The close box: the window decides.
            event->ignore();
            // The event was refused above and true stops it here, so Qt does not close the widget
            // itself. It goes only if OnClose destroys the window.
            window->SendMessage(WM_CLOSE);
            return true;
        case QEvent::Resize: {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            window->SendMessage(WM_SIZE, SIZE_RESTORED,
                                MAKELONG(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
            // Qt still gets the event, so the widget adjusts itself after the window has heard of
            // its size.
            return false;
        }
        case QEvent::Paint:
            return window->DispatchWidgetEvent(WM_PAINT, 0, 0);
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons send no message and go straight to the widget.
            return mouse->button() == Qt::LeftButton &&
                   window->DispatchWidgetEvent(WM_LBUTTONDOWN, 0, PointParam(mouse->pos()));
        }
        case QEvent::MouseMove:
            return window->DispatchWidgetEvent(WM_MOUSEMOVE, 0, PointParam(static_cast<QMouseEvent*>(event)->pos()));
        case QEvent::Leave:
            return window->DispatchWidgetEvent(WM_MOUSELEAVE, 0, 0);
        default:
            return false;
        }
    }

private:
    HWND hWnd_;
};

const MessageMap& CWnd::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CWnd, CCmdTarget>().Build();
    return map;
}

// Covers a window deleted without DestroyWindow, and sends no WM_DESTROY because the derived part
// has already gone. The handle is released before the widget, so the widget's destroyed signal no
// longer finds this object. Children only lose their parent pointer; they are not deleted.
CWnd::~CWnd()
{
    ReleaseHandle();
    ReleaseWidget();
    for (CWnd* child : children_) {
        child->parent_ = nullptr;
    }
}

// Ties this object to a new handle and, when there is one, to a widget it then owns. An object
// that already has a handle is refused with FALSE. Without a widget the window still has its
// handle, its place among the parent's children and its messages.
BOOL CWnd::CreateWindowHandle(QWidget* widget, CWnd* parent, UINT id)
{
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    m_hWnd = WindowTable::Register(this);
    id_ = id;
    parent_ = parent;
    if (parent_ != nullptr) {
        // The list does not own the children. A child takes itself out in ReleaseHandle.
        parent_->children_.push_back(this);
    }
    widget_ = widget;
    if (widget != nullptr) {
        ReportFocusChanges();
        // Windows of the platform see every mouse move, not only those with a button down.
        widget->setMouseTracking(true);
        widget->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(m_hWnd)));
        widget->installEventFilter(new WidgetEventBridge(m_hWnd, widget));
        // A widget that Qt deletes by itself (its parent went) takes its window along.
        const HWND hWnd = m_hWnd;
        QObject::connect(widget, &QObject::destroyed, [hWnd] {
            if (CWnd* window = CWnd::FromHandle(hWnd)) {
                // The widget is already being deleted; clearing the pointer keeps ReleaseWidget
                // from deleting it a second time.
                window->widget_ = nullptr;
                window->DestroyWindow();
            }
        });
    }
    return TRUE;
}

// WM_DESTROY is sent while the handle and the widget still exist, so OnDestroy can use both.
// Children are destroyed before it. PostNcDestroy may delete the object, so nothing after it
// touches a member.
BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // One at a time: a child's destruction may take others with it.
    while (!children_.empty()) {
        CWnd* child = children_.front();
        // A child that is destroyed normally leaves the list in ReleaseHandle. One that had no
        // handle, or is still in front, is taken out here, or the loop would never end. The child
        // may have deleted itself, so its address is compared before it is used.
        if (!child->DestroyWindow() || (!children_.empty() && children_.front() == child)) {
            children_.erase(children_.begin());
            child->parent_ = nullptr;
        }
    }
    SendMessage(WM_DESTROY);
    ReleaseHandle();
    ReleaseWidget();
    PostNcDestroy();
    return TRUE;
}

// Hands the widget to the caller undeleted, and no WM_DESTROY is sent. The event bridge stays on
// the widget but finds no window under the old handle, so it lets events through.
QWidget* CWnd::DetachWidget()
{
    QWidget* widget = widget_.data();
    ReleaseHandle();
    widget_ = nullptr;
    if (widget != nullptr) {
        widget->setProperty(kHandleProperty, QVariant());
    }
    return widget;
}

void CWnd::PreSubclassWindow() {}

// Does nothing on a second call, so DestroyWindow and the destructor can both use it. Timers are
// killed while the handle is still valid.
void CWnd::ReleaseHandle()
{
    if (m_hWnd == nullptr) {
        return;
    }
    WindowTimers::KillAll(m_hWnd);
    WindowTable::Unregister(m_hWnd);
    m_hWnd = nullptr;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void CWnd::ReleaseWidget()
{
    QWidget* widget = widget_.data();
    // Cleared before the widget is deleted, so nothing reached during the deletion finds it
    // through this window.
    widget_ = nullptr;
    if (widget == nullptr) {
        return;
    }
    // The widget may live on until the event loop deletes it; without the property FromWidget no
    // longer leads from it to this window.
    widget->setProperty(kHandleProperty, QVariant());
    if (IsDispatchingMessage()) {
        // Its own signal or event may still be running.
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return WindowTable::Lookup(hWnd);
}

// Looks at this widget only, not at its parents. A widget without the property gives null, as does
// one whose window has left the table.
CWnd* CWnd::FromWidget(const QWidget* widget)
{
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant handle = widget->property(kHandleProperty);
    return handle.isValid() ? FromHandle(reinterpret_cast<HWND>(handle.value<quintptr>())) : nullptr;
}

// Searches direct children only, in the order they were made, so the first of two children with
// the same id is found.
CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* child : children_) {
        if (static_cast<int>(child->id_) == id) {
            return child;
        }
    }
    return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The scope uses no member of the window, so WindowProc may end in the deletion of this
    // object.
    const DispatchScope scope;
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

// The text is kept in text_ as well, for a window without a widget. An edit field tells its parent
// EN_CHANGE on every call, even when the text is the same as before.
void CWnd::SetWindowText(const char* text)
{
    text_ = text != nullptr ? text : "";
    if (widget_ == nullptr) {
        return;
    }
    WidgetText::Set(*widget_, text_);
    if (WidgetText::IsEdit(*widget_)) {
        NotifyParent(EN_CHANGE);
    }
}

CString CWnd::GetWindowText() const
{
    // The widget comes first because the user may have changed its text since SetWindowText.
    return widget_ != nullptr ? WidgetText::Get(*widget_) : text_;
}

// Every command but SW_HIDE simply shows the widget. The answer is whether it was visible before,
// not whether the call worked.
BOOL CWnd::ShowWindow(int command)
{
    const BOOL wasVisible = IsWindowVisible();
    if (widget_ != nullptr) {
        widget_->setVisible(command != SW_HIDE);
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return widget_ != nullptr && widget_->isVisible() ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (widget_ == nullptr) {
        return;
    }
    // A child is placed in its parent's coordinates and has no frame to allow for.
    if (!widget_->isWindow()) {
        widget_->setGeometry(x, y, width, height);
    } else {
        // For a top-level window the width and height include the frame, while Qt's resize counts
        // only the inside. With a frame adding 8 x 30, a request for 400 x 300 makes the inside
        // 392 x 270.
        const QSize frame = widget_->frameGeometry().size() - widget_->size();
        const QSize size(width - frame.width(), height - frame.height());
        // Equal limits mean a window of fixed size. A plain resize would be held to the old
        // limits, so the limits move with it.
        if (widget_->minimumSize() == widget_->maximumSize()) {
            widget_->setFixedSize(size);
        } else {
            widget_->resize(size);
        }
        widget_->move(x, y);
    }
    if (repaint) {
        widget_->update();
    }
}

// Screen coordinates; a top-level window is measured with its frame. Without a widget the
// rectangle is empty.
void CWnd::GetWindowRect(RECT* rect) const
{
    if (widget_ == nullptr) {
        *rect = RECT{0, 0, 0, 0};
    } else if (widget_->isWindow()) {
        const QRect frame = widget_->frameGeometry();
        *rect = RectOf(frame.topLeft(), frame.size());
    } else {
        *rect = RectOf(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
    }
}

void CWnd::GetClientRect(RECT* rect) const
{
    *rect = widget_ != nullptr ? RectOf(QPoint(0, 0), widget_->size()) : RECT{0, 0, 0, 0};
}

// Answers whether the window was disabled before the call. A window without a widget counts as
// disabled.
BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = IsWindowEnabled() ? FALSE : TRUE;
    if (widget_ != nullptr) {
        widget_->setEnabled(enable != FALSE);
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return widget_ != nullptr && widget_->isEnabled() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (widget_ != nullptr) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // Null also when the focus is on a widget that belongs to no window of this kind.
    return FromWidget(QApplication::focusWidget());
}

void CWnd::Invalidate(BOOL /*erase*/)
{
    if (widget_ != nullptr) {
        widget_->update();
    }
}

void CWnd::UpdateWindow()
{
    if (widget_ != nullptr) {
        // Paints before it returns, whereas Invalidate only asks for a paint that Qt does later
        // and may merge with others.
        widget_->repaint();
    }
}

void CWnd::SetDlgItemText(int id, const char* text)
{
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

CString CWnd::GetDlgItemText(int id) const
{
    const CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : CString();
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    long long value = 0;
    // long long holds both target ranges, so the limits can be tested before the cast. Signed,
    // "-1" is accepted and returned as 4294967295, which is -1 again as int; unsigned, it is
    // refused. Failure returns 0, so only translated tells it from a real 0.
    const bool ok = GetDlgItem(id) != nullptr && ParseInteger(GetDlgItemText(id), value) &&
                    (isSigned ? value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                              : value >= 0 && value <= std::numeric_limits<UINT>::max());
    if (translated != nullptr) {
        *translated = ok ? TRUE : FALSE;
    }
    return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckRadioButton(int first, int last, int check)
{
    for (int id = first; id <= last; ++id) {
        // An id in the range that has no checkable button is passed over. A check outside the
        // range asks each button to be off.
        CheckDlgButton(id, id == check ? 1 : 0);
    }
}

int CWnd::GetCheckedRadioButton(int first, int last) const
{
    for (int id = first; id <= last; ++id) {
        if (IsDlgButtonChecked(id)) {
            return id;
        }
    }
    // 0 means none is checked, so 0 cannot serve as the id of a radio button here.
    return 0;
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    const CWnd* item = GetDlgItem(id);
    const auto* button = item != nullptr ? qobject_cast<const QAbstractButton*>(item->Widget()) : nullptr;
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    CWnd* item = GetDlgItem(id);
    auto* button = item != nullptr ? qobject_cast<QAbstractButton*>(item->Widget()) : nullptr;
    if (button != nullptr && button->isCheckable()) {
        // The button's signals are held back, so a change made by the program is not reported as
        // one made by the user.
        const QSignalBlocker quiet(button);
        button->setChecked(check != 0);
    }
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    return ShowMessageBox(text != nullptr ? text : "", caption != nullptr ? caption : AfxGetAppName(), type);
}

// Sends the message and answers whether the event is used up; true keeps it from the widget. A
// handler leaves the event to the widget through passToWidget_, which is cleared before each send.
bool CWnd::DispatchWidgetEvent(UINT message, WPARAM wParam, LPARAM lParam)
{
    passToWidget_ = false;
    // Copied because the handler may delete this object. IsWindow is asked first below, and
    // passToWidget_ is read only if the window is still there.
    const HWND hWnd = m_hWnd;
    SendMessage(message, wParam, lParam);
    // A window that went during its handler leaves the event to nobody.
    return IsWindow(hWnd) && !passToWidget_;
}

// Unpacks each known message for its virtual handler. Any other goes to the message map, and the
// result stays 0 unless a handler there sets it.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // lParam carries the handle of the scroll bar; the low word of wParam is the scroll code
        // and the high word the position.
        CWnd* bar = FromHandle(reinterpret_cast<HWND>(lParam));
        if (message == WM_HSCROLL) {
            OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        } else {
            OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
        }
        return 0;
    }
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    default: {
        LRESULT result = 0;
        OnMapMessage(message, wParam, lParam, result);
        return result;
    }
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Menu items and accelerators have no sender, so lParam is 0. A control's notification from
    // NotifyParent carries the control's handle and goes to OnCmdMsg with its code, even when that
    // code is 0 or 1.
    if (lParam == 0 && code <= 1) {
        // A menu item (0) or an accelerator (1).
        return ExecuteCommand(*this, id);
    }
    return OnCmdMsg(id, code, nullptr);
}

void CWnd::OnTimer(UINT_PTR /*id*/) {}

void CWnd::OnDestroy() {}

// An override can keep the window open by not calling this.
void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

void CWnd::OnHScroll(UINT /*code*/, UINT /*position*/, CWnd* /*scrollBar*/) {}

void CWnd::OnVScroll(UINT /*code*/, UINT /*position*/, CWnd* /*scrollBar*/) {}

void CWnd::OnKillFocus(CWnd* /*newWindow*/) {}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnLButtonDown(UINT /*flags*/, POINT /*point*/)
{
    Default();
}

void CWnd::OnMouseMove(UINT /*flags*/, POINT /*point*/)
{
    Default();
}

void CWnd::OnMouseLeave()
{
    Default();
}

// The last step of DestroyWindow; a window that lives on the heap may delete itself in an
// override.
void CWnd::PostNcDestroy() {}

void CWnd::NotifyParent(WORD code)
{
    if (parent_ != nullptr) {
        // The low word is the control's id and the high word the code, so only 16 bits of the id
        // arrive. The handle in lParam marks this as a notification, not a menu command.
        parent_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), code), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CWnd::SetCursor(HCURSOR cursor)
{
    if (widget_ != nullptr) {
        // Any cursor other than IDC_HAND, null included, gives the arrow.
        widget_->setCursor(cursor == IDC_HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// True from the first message until the outermost one returns. ReleaseWidget asks this before it
// deletes a widget whose event may still be running.
bool IsDispatchingMessage()
{
    return dispatchDepth > 0;
}

BOOL IsWindow(HWND hWnd)
{
    return WindowTable::Lookup(hWnd) != nullptr ? TRUE : FALSE;
}

// A handle that is no longer in the table gets no message and answers 0.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = WindowTable::Lookup(hWnd);
    return window != nullptr ? window->SendMessage(message, wParam, lParam) : 0;
}

// May be called from any thread; the message is handled on the thread of the Qt application. TRUE
// says only that it was queued, not that a window received it.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || hWnd == nullptr) {
        return FALSE;
    }
    // The receiver is looked up at delivery: a window that went meanwhile gets nothing.
    const std::lock_guard<std::mutex> posting(PostingLock());
    // The queued connection delays delivery even for a post from the GUI thread itself. The
    // delivery gives up the lock before it sends, because a handler that posts again would
    // otherwise wait for a lock its own thread holds.
    QMetaObject::invokeMethod(
        app,
        [hWnd, message, wParam, lParam] {
            { const std::lock_guard<std::mutex> posted(PostingLock()); }
            ::SendMessage(hWnd, message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

// The last argument is ignored, so no callback can be given. ReleaseHandle kills the timers still
// running when the window goes.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, void* /*unused*/)
{
    return WindowTimers::Set(hWnd, id, elapse);
}

BOOL KillTimer(HWND hWnd, UINT_PTR id)
{
    return WindowTimers::Kill(hWnd, id);
}
