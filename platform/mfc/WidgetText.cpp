/*
 * Finds a widget's kind by trying casts in a fixed order and reads or writes the matching Qt
 * property. The title test comes first both ways, so a window of any class is treated by its
 * title. Get and Set agree on the kinds except for a combo box that is not editable: its text can
 * be read but not set.
 */
#include "mfc/WidgetText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// A top-level window or a child frame of an MDI client shows its text as its title.
bool ShowsTitle(const QWidget& widget)
{
    // An MDI child is embedded in its area and so is no window to Qt, hence the cast.
    return widget.isWindow() || qobject_cast<const QMdiSubWindow*>(&widget) != nullptr;
}

} // namespace

namespace WidgetText {

CString Get(const QWidget& widget)
{
    if (ShowsTitle(widget)) {
        return widget.windowTitle().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text().toStdString();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text().toStdString();
    }
    if (const auto* multiLine = qobject_cast<const QPlainTextEdit*>(&widget)) {
        return multiLine->toPlainText().toStdString();
    }
    // The base class covers push buttons, check boxes and radio buttons alike.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text().toStdString();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return group->title().toStdString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return combo->currentText().toStdString();
    }
    // Any other kind of widget yields an empty text, and Set leaves it unchanged.
    return {};
}

void Set(QWidget& widget, const CString& text)
{
    const QString value = QString::fromStdString(text);
    // Holds until the function returns and then restores the former state, so a widget the caller
    // had already blocked stays blocked.
    const QSignalBlocker quiet(&widget);
    if (ShowsTitle(widget)) {
        widget.setWindowTitle(value);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(value);
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(&widget)) {
        multiLine->setPlainText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget); combo != nullptr && combo->isEditable()) {
        // This writes into the edit field and selects no list item.
        combo->setEditText(value);
    }
}

// An editable combo box does not count: the test looks at the widget itself, not at the line edit
// inside it.
bool IsEdit(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
}

} // namespace WidgetText
