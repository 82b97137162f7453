#include "mfc/DialogControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

QString Utf8(const char* text)
{
    return QString::fromUtf8(text != nullptr ? text : "");
}

} // namespace

CDialogControl::CDialogControl(UINT id, DialogControlKind kind, QWidget* widget, HWND dialog)
    : id_(id), kind_(kind), widget_(widget), dialog_(dialog)
{
    CreateWindowHandle();
    ConnectNotifications();
}

CDialogControl::~CDialogControl() = default;

void CDialogControl::ConnectNotifications()
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            KeepText(text.toStdString());
            Notify(EN_CHANGE);
        });
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(widget_)) {
        QObject::connect(multiLine, &QPlainTextEdit::textChanged, multiLine, [this, multiLine] {
            KeepText(multiLine->toPlainText().toStdString());
            Notify(EN_CHANGE);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                         [this](const QString& text) { KeepText(text.toStdString()); });
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                         [this](int) { Notify(CBN_SELCHANGE); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        QObject::connect(list, &QListWidget::itemClicked, list, [this](QListWidgetItem*) { Notify(LBN_SELCHANGE); });
    }
}

void CDialogControl::Notify(WORD code)
{
    // Posted, so that a dialog that ends itself on a notification never deletes the widget
    // whose signal is still running.
    ::PostMessage(dialog_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), code),
                  reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CDialogControl::KeepText(const CString& text)
{
    CWnd::SetWindowText(text.c_str());
}

void CDialogControl::SetWindowText(const char* text)
{
    CWnd::SetWindowText(text);
    const QString value = Utf8(text);
    if (auto* label = qobject_cast<QLabel*>(widget_)) {
        label->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setText(value);
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(widget_)) {
        const QSignalBlocker quiet(multiLine);
        multiLine->setPlainText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget_)) {
        group->setTitle(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget_); combo != nullptr && combo->isEditable()) {
        combo->setEditText(value);
    }
}

void CDialogControl::EnableWindow(BOOL enable)
{
    widget_->setEnabled(enable != FALSE);
}

BOOL CDialogControl::IsWindowEnabled() const
{
    return widget_->isEnabled() ? TRUE : FALSE;
}

void CDialogControl::SetFocus()
{
    widget_->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->selectAll();
    }
}

int CDialogControl::GetCheck() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget_);
    return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CDialogControl::SetCheck(int state)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget_); button != nullptr && button->isCheckable()) {
        button->setChecked(state == BST_CHECKED);
    }
}

int CDialogControl::AddString(const char* text)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        const QSignalBlocker quiet(combo);
        combo->addItem(Utf8(text));
        return combo->count() - 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        list->addItem(Utf8(text));
        return list->count() - 1;
    }
    return CB_ERR;
}

void CDialogControl::ResetContent()
{
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        combo->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        list->clear();
    }
}

int CDialogControl::GetCount() const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget_)) {
        return combo->count();
    }
    if (const auto* list = qobject_cast<const QListWidget*>(widget_)) {
        return list->count();
    }
    return 0;
}

int CDialogControl::GetCurSel() const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget_)) {
        // A typed text that is no item of the list has no selection.
        const int index = combo->currentIndex();
        return index >= 0 && (!combo->isEditable() || combo->currentText() == combo->itemText(index)) ? index : CB_ERR;
    }
    if (const auto* list = qobject_cast<const QListWidget*>(widget_)) {
        return list->currentRow();
    }
    return CB_ERR;
}

int CDialogControl::SetCurSel(int index)
{
    const bool inRange = index >= 0 && index < GetCount();
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        combo->setCurrentIndex(inRange ? index : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
        list->setCurrentRow(inRange ? index : -1);
    }
    return inRange ? index : CB_ERR;
}

void CDialogControl::Click()
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget_); button != nullptr && button->isCheckable()) {
        const QSignalBlocker quiet(button);
        button->toggle();
    }
    if (CWnd* dialog = CWnd::FromHandle(dialog_)) {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}
