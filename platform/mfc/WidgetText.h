#pragma once

#include "mfc/CString.h"

class QWidget;

// The text a widget shows, whatever its kind: a window's title, a label's or button's text, an
// edit's contents, a group box's title, a combo box's current text.
namespace WidgetText {
CString Get(const QWidget& widget);
// Sets it without any signal of the widget.
void Set(QWidget& widget, const CString& text);
// Whether the widget is an edit, whose text changes notify its parent.
bool IsEdit(const QWidget& widget);
} // namespace WidgetText
