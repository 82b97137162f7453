/*
 * Gives Qt widgets of several kinds the behaviour of dialog controls. Methods that work on a
 * widget find its Qt class by a cast and do nothing, or return a neutral value, when it does not
 * fit. User actions arrive as Qt signals and leave as WM_COMMAND, WM_HSCROLL or WM_VSCROLL
 * messages to the parent, whose handler may destroy the control; the signal handlers therefore
 * keep its handle and look it up again. A spin button's range, position and buddy live in this
 * object, not in its widget.
 */
#include "mfc/DialogControl.h"

#include "mfc/SpinButtonWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <string>

namespace {

QString Utf8(const char* text)
{
    // A null text counts as empty.
    return QString::fromUtf8(text != nullptr ? text : "");
}

} // namespace

CDialogControl::CDialogControl(UINT id, DialogControlKind kind, DWORD style, QWidget* widget, CWnd* dialog,
                               int radioGroup)
    : kind_(kind), style_(style), radioGroup_(radioGroup)
{
    // The window must exist first: connecting the signals needs both its handle and its widget.
    CreateWindowHandle(widget, dialog, id);
    ConnectNotifications();
}

CDialogControl::~CDialogControl() = default;

void CDialogControl::ConnectNotifications()
{
    QWidget* widget = Widget();
    // The handlers look the control up by handle: the widget may outlive it by a moment.
    const HWND hWnd = GetSafeHwnd();
    const auto notify = [hWnd](WORD code) {
        if (auto* control = static_cast<CDialogControl*>(CWnd::FromHandle(hWnd))) {
            control->NotifyParent(code);
        }
    };
    if (auto* spin = dynamic_cast<SpinButtonWidget*>(widget)) {
        spin->onStep = [hWnd](int delta) {
            if (auto* control = static_cast<CDialogControl*>(CWnd::FromHandle(hWnd))) {
                control->Step(delta);
            }
        };
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The radio buttons are settled before the parent hears of the click, so its handler reads
        // the new state.
        QObject::connect(button, &QAbstractButton::clicked, button, [hWnd, notify] {
            auto* control = static_cast<CDialogControl*>(CWnd::FromHandle(hWnd));
            if (control != nullptr && control->kind_ == DialogControlKind::RadioButton) {
                control->OnRadioClicked();
            }
            notify(BN_CLICKED);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textEdited is emitted for the user's edits and not for setText, whereas textChanged of
        // the multi-line edit below is emitted for changes by the program too.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [notify] { notify(EN_CHANGE); });
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(widget)) {
        QObject::connect(multiLine, &QPlainTextEdit::textChanged, multiLine, [notify] { notify(EN_CHANGE); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated reports a choice by the user, even of the item already selected; setting the
        // index from the program does not emit it.
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                         [notify](int) { notify(CBN_SELCHANGE); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // Comes from a mouse click on an item, so SetCurSel needs no signal blocker for lists.
        QObject::connect(list, &QListWidget::itemClicked, list, [notify](QListWidgetItem*) { notify(LBN_SELCHANGE); });
    } else if (qobject_cast<QScrollBar*>(widget) != nullptr) {
        ConnectScrollBar();
    }
}

void CDialogControl::ConnectScrollBar()
{
    auto* bar = qobject_cast<QScrollBar*>(Widget());
    const HWND hWnd = GetSafeHwnd();
    // Qt emits actionTriggered when sliderPosition has already moved but value has not. With value
    // 10 and a page step of 5, the slider is at 15 here; it is put back to 10, the parent receives
    // SB_PAGEDOWN, and the bar moves if the parent calls SetScrollPos.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hWnd, bar](int action) {
        auto* control = static_cast<CDialogControl*>(CWnd::FromHandle(hWnd));
        if (control == nullptr) {
            return;
        }
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        // A drag reports where the thumb is now and is not put back. Its SB_ENDSCROLL follows on
        // release.
        case QAbstractSlider::SliderMove: control->ScrollNotify(SB_THUMBTRACK, bar->sliderPosition()); return;
        default: return;
        }
        // As on the platform, the bar stays where it is until its parent moves it.
        bar->setSliderPosition(bar->value());
        control->ScrollNotify(code, bar->value());
        // The parent's handler may have destroyed the control. If it still exists, the closing
        // message carries the value the parent may just have set.
        if (CWnd::FromHandle(hWnd) != nullptr) {
            control->ScrollNotify(SB_ENDSCROLL, bar->value());
        }
    });
    // The end of a drag: the final position first, then the closing message, again only if the
    // control survived the first.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hWnd, bar] {
        if (auto* control = static_cast<CDialogControl*>(CWnd::FromHandle(hWnd))) {
            control->ScrollNotify(SB_THUMBPOSITION, bar->sliderPosition());
            if (CWnd::FromHandle(hWnd) != nullptr) {
                control->ScrollNotify(SB_ENDSCROLL, bar->value());
            }
        }
    });
}

// The position travels in 16 bits, so 70000 arrives as 4464; a parent with a larger range has to
// ask GetScrollPos or GetPos. Any kind other than a horizontal scroll bar, spin buttons included,
// sends WM_VSCROLL.
void CDialogControl::ScrollNotify(UINT code, int position)
{
    const bool horizontal = kind_ == DialogControlKind::HScrollBar;
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(horizontal ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

void CDialogControl::OnRadioClicked()
{
    // Qt toggles a checkable button before it emits clicked, so inverting the check once more
    // restores the state before the click.
    if ((style_ & BS_TYPEMASK) != BS_AUTORADIOBUTTON) {
        // Only the program checks a plain radio button; the click merely notifies.
        SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    // An automatic radio button checks itself and clears the others of its group.
    SetCheck(BST_CHECKED);
    // The group is made of the parent's radio buttons with the same radioGroup_. SetCheck blocks
    // signals, so the buttons cleared here send no notification of their own.
    if (CWnd* parent = GetParent()) {
        for (CWnd* sibling : parent->Children()) {
            auto* other = dynamic_cast<CDialogControl*>(sibling);
            if (other != nullptr && other != this && other->kind_ == DialogControlKind::RadioButton &&
                other->radioGroup_ == radioGroup_) {
                other->SetCheck(BST_UNCHECKED);
            }
        }
    }
}

// Moves the spin button by delta towards upper_, which may be the smaller end of the range, and
// tells the parent only if the position changes.
void CDialogControl::Step(int delta)
{
    BOOL translated = FALSE;
    CWnd* buddy = GetBuddy();
    if ((style_ & UDS_SETBUDDYINT) != 0 && buddy != nullptr && buddy->GetParent() != nullptr) {
        // A number typed into the buddy is where the spin starts from.
        const int typed = static_cast<int>(buddy->GetParent()->GetDlgItemInt(static_cast<int>(buddy->GetDlgCtrlID()),
                                                                             &translated));
        // A buddy whose text is no number leaves the last position as the starting point.
        if (translated) {
            position_ = typed;
        }
    }
    const int low = std::min(lower_, upper_);
    const int high = std::max(lower_, upper_);
    // With a range from 100 down to 0, a delta of 1 takes 50 to 49. A typed 150 in the range 0 to
    // 100 comes back to 100 on a step either way.
    const int next = std::clamp(position_ + (upper_ >= lower_ ? delta : -delta), low, high);
    if (next == position_) {
        return;
    }
    // Kept in a local because the parent may destroy this control while handling the first
    // message, after which no member may be read.
    const HWND hWnd = GetSafeHwnd();
    // The position and the buddy's text are updated before the message, so the parent's handler
    // finds the new number in both.
    SetPos(next);
    ScrollNotify(SB_THUMBPOSITION, next);
    if (IsWindow(hWnd)) {
        ScrollNotify(SB_ENDSCROLL, next);
    }
}

int CDialogControl::GetCheck() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(Widget());
    // A widget that is no button counts as unchecked.
    return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CDialogControl::SetCheck(int state)
{
    // Only BST_CHECKED checks the button; any other state clears it. The blocker keeps a change by
    // the program from looking like one by the user.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget()); button != nullptr && button->isCheckable()) {
        const QSignalBlocker quiet(button);
        button->setChecked(state == BST_CHECKED);
    }
}

int CDialogControl::AddString(const char* text)
{
    // Returns the index of the appended item. Qt makes the first item added to an empty combo box
    // the current one, so a caller that wants no selection has to clear it afterwards.
    if (auto* combo = qobject_cast<QComboBox*>(Widget())) {
        const QSignalBlocker quiet(combo);
        combo->addItem(Utf8(text));
        return combo->count() - 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(Widget())) {
        list->addItem(Utf8(text));
        return list->count() - 1;
    }
    return CB_ERR;
}

void CDialogControl::ResetContent()
{
    if (auto* combo = qobject_cast<QComboBox*>(Widget())) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(Widget())) {
        list->clear();
    }
}

int CDialogControl::GetCount() const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(Widget())) {
        return combo->count();
    }
    if (const auto* list = qobject_cast<const QListWidget*>(Widget())) {
        return list->count();
    }
    return 0;
}

int CDialogControl::GetCurSel() const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(Widget())) {
        // A typed text that is no item of the list has no selection.
        const int index = combo->currentIndex();
        // An editable box can keep its index while other text is typed: with "Red" selected and
        // "Re" in the field, the index still points at "Red" but the texts differ, so there is no
        // selection.
        return index >= 0 && (!combo->isEditable() || combo->currentText() == combo->itemText(index)) ? index : CB_ERR;
    }
    if (const auto* list = qobject_cast<const QListWidget*>(Widget())) {
        return list->currentRow();
    }
    return CB_ERR;
}

// An index out of range clears the selection and returns CB_ERR. DDX_CBString relies on this when
// it passes on a failed FindString.
int CDialogControl::SetCurSel(int index)
{
    const bool inRange = index >= 0 && index < GetCount();
    if (auto* combo = qobject_cast<QComboBox*>(Widget())) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(inRange ? index : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(Widget())) {
        list->setCurrentRow(inRange ? index : -1);
    }
    return inRange ? index : CB_ERR;
}

CString CDialogControl::GetLBText(int index) const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(Widget()); combo != nullptr && index >= 0 &&
                                                                        index < combo->count()) {
        return combo->itemText(index).toStdString();
    }
    // The range is tested first because QListWidget::item gives null outside it.
    if (const auto* list = qobject_cast<const QListWidget*>(Widget()); list != nullptr && index >= 0 &&
                                                                         index < list->count()) {
        return list->item(index)->text().toStdString();
    }
    return {};
}

// The search begins one past after and does not wrap round: with after 2 in a list of five, items
// 3 and 4 are compared. Pass -1 to search the whole list.
int CDialogControl::FindString(int after, const char* text) const
{
    const QString prefix = Utf8(text);
    for (int i = after + 1; i < GetCount(); ++i) {
        if (QString::fromStdString(GetLBText(i)).startsWith(prefix, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return CB_ERR;
}

void CDialogControl::SetSel(int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Widget())) {
        const int length = edit->text().size();
        const int from = std::clamp(start, 0, length);
        // A negative end means the end of the text, so 0 and -1 select everything. An end before
        // the start is raised to it and selects nothing: 5 and 3 give an empty selection at 5.
        // Clamping start first keeps the bounds of this clamp in order.
        const int to = end < 0 ? length : std::clamp(end, from, length);
        edit->setSelection(from, to - from);
    }
}

void CDialogControl::LimitText(int count)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Widget())) {
        // A count of 0 or less restores QLineEdit's default maximum. Text already longer than the
        // new limit is cut by Qt.
        edit->setMaxLength(count > 0 ? count : 32767);
    }
}

// lower may be greater than upper, which reverses the direction of Step. The position is not
// adjusted here; the next SetPos brings it into the range.
void CDialogControl::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
}

void CDialogControl::GetRange(int& lower, int& upper) const
{
    lower = lower_;
    upper = upper_;
}

int CDialogControl::SetPos(int position)
{
    const int before = position_;
    // The ends are sorted first because std::clamp requires its low bound not to exceed the high
    // one; in a range from 100 to 0, 120 becomes 100.
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
    CWnd* buddy = GetBuddy();
    if ((style_ & UDS_SETBUDDYINT) != 0 && buddy != nullptr) {
        // Written even when the position stays the same. If the buddy is an edit control, its
        // parent receives EN_CHANGE during this call.
        buddy->SetWindowText(std::to_string(position_).c_str());
    }
    return before;
}

int CDialogControl::GetPos() const
{
    return position_;
}

CWnd* CDialogControl::SetBuddy(CWnd* buddy)
{
    CWnd* before = GetBuddy();
    // Keeping the handle and not the pointer means that a destroyed buddy is found as null by
    // GetBuddy. A buddy without a window counts as none.
    buddy_ = buddy != nullptr ? buddy->GetSafeHwnd() : nullptr;
    return before;
}

CWnd* CDialogControl::GetBuddy() const
{
    return CWnd::FromHandle(buddy_);
}

void CDialogControl::SetScrollRange(int minimum, int maximum, BOOL /*redraw*/)
{
    if (auto* bar = qobject_cast<QScrollBar*>(Widget())) {
        const QSignalBlocker quiet(bar);
        // Qt moves the value into the new range if it lies outside; with signals blocked this
        // happens silently.
        bar->setRange(minimum, maximum);
    }
}

int CDialogControl::SetScrollPos(int position, BOOL /*redraw*/)
{
    auto* bar = qobject_cast<QScrollBar*>(Widget());
    if (bar == nullptr) {
        return 0;
    }
    const int before = bar->value();
    const QSignalBlocker quiet(bar);
    // Qt limits the position to the current range, so a new range has to be set before a position
    // that needs it.
    bar->setValue(position);
    return before;
}

int CDialogControl::GetScrollPos() const
{
    const auto* bar = qobject_cast<const QScrollBar*>(Widget());
    return bar != nullptr ? bar->value() : 0;
}

void CDialogControl::Click()
{
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) {
        // Takes the same path as a mouse click, including the radio group and BN_CLICKED. A
        // disabled button ignores it.
        button->click();
    }
}

void CDialogControl::OnKillFocus(CWnd* newWindow)
{
    CWnd::OnKillFocus(newWindow);
    // Other kinds lose the focus without telling the parent. The notification comes last, so
    // nothing here touches the control after the parent's handler has run.
    if (kind_ == DialogControlKind::Edit || kind_ == DialogControlKind::MultiLineEdit) {
        NotifyParent(EN_KILLFOCUS);
    }
}
