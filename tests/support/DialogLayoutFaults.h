#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <string>
#include <vector>

// What a person would find wrong with a dialog as it is laid out: a text cut off by its control,
// a combo box's closed box lower than a line, a control past the dialog's edge, and two controls
// over each other (group boxes frame others; controls on the same spot take turns showing).
namespace DialogLayoutFaults {

inline QString Shown(QString text)
{
    return text.remove(QRegularExpression("&(?!&)"));
}

inline int TextWidth(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().horizontalAdvance(Shown(text));
}

// Where a combo box shows its text, in its own coordinates.
inline QRect ComboTextField(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
}

// Why a control's text does not show whole; empty when it does.
inline std::string Clipping(const QWidget& widget)
{
    const int width = widget.width();
    int needed = 0;
    if (const auto* push = qobject_cast<const QPushButton*>(&widget)) {
        needed = TextWidth(widget, push->text()) + 8;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        needed = button->sizeHint().width();
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->heightForWidth(width) > label->height()) {
            return "wraps below its box";
        }
        for (const QString& word : Shown(label->text()).split(QRegularExpression("\\s"))) {
            needed = std::max(needed, TextWidth(widget, word));
        }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        needed = TextWidth(widget, group->title()) + 8;
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        if (combo->height() < combo->fontMetrics().height() + 4) {
            return "closed box lower than a line";
        }
        for (int i = 0; i < combo->count(); ++i) {
            needed = std::max(needed, TextWidth(widget, combo->itemText(i)) + width - ComboTextField(*combo).width());
        }
    }
    return needed > width ? "needs " + std::to_string(needed) + " px, has " + std::to_string(width) : "";
}

inline std::string Name(const QWidget& widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        text = label->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        text = group->title();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        text = combo->currentText();
    }
    return widget.metaObject()->className() + (" \"" + text.toStdString() + "\"");
}

// Every fault of the dialog's controls, one line each; empty when it is laid out well.
inline std::vector<std::string> Of(const QDialog& dialog)
{
    std::vector<std::string> faults;
    std::vector<const QWidget*> controls;
    for (const QWidget* control : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isHidden()) {
            continue;
        }
        controls.push_back(control);
        if (!dialog.rect().contains(control->geometry())) {
            faults.push_back(Name(*control) + " reaches past the dialog's edge");
        }
        if (const std::string clipping = Clipping(*control); !clipping.empty()) {
            faults.push_back(Name(*control) + " is cut off: " + clipping);
        }
    }
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            const QRect first = controls[a]->geometry();
            const QRect second = controls[b]->geometry();
            const bool group = qobject_cast<const QGroupBox*>(controls[a]) != nullptr ||
                               qobject_cast<const QGroupBox*>(controls[b]) != nullptr;
            if (!group && first != second && first.intersects(second)) {
                faults.push_back(Name(*controls[a]) + " and " + Name(*controls[b]) + " overlap");
            }
        }
    }
    return faults;
}

} // namespace DialogLayoutFaults
