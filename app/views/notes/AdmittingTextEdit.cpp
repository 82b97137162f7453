/*
 * Sends user input through the admit_ callback before QPlainTextEdit sees it. Typed keys, input
 * method commits and pasted or dropped data each have their own entry point, and each ends in the
 * base class or in insertPlainText. Input that the filter returns unchanged from the keyboard or
 * input method goes on as the original event.
 */
#include "views/notes/AdmittingTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <utility>

namespace {

bool IsEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The text a key puts in, a line break for Enter; empty for editing keys and shortcuts, whose
// text is a control character.
QString InsertedByKey(const QKeyEvent& event)
{
    if (IsEnter(event)) {
        return QStringLiteral("\n");
    }
    const QString text = event.text();
    // isPrint judges one UTF-16 unit at a time, so surrogates are let through here for characters
    // stored as a pair.
    const bool typed = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c == '\t' || c.isSurrogate(); });
    return typed ? text : QString();
}

} // namespace

AdmittingTextEdit::AdmittingTextEdit(QWidget* parent, Admit admit) : QPlainTextEdit(parent), admit_(std::move(admit)) {}

void AdmittingTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = InsertedByKey(*event);
    if (text.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString admitted = admit_(text);
    if (admitted == text) {
        // The edit's own handling keeps consecutive typing one undo step.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Accepted by hand because the base class is skipped; otherwise the key could travel on to the
    // parent widget.
    event->accept();
    if (!admitted.isEmpty()) {
        insertPlainText(admitted);
    }
}

void AdmittingTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString admitted = admit_(event->commitString());
    if (admitted == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Keeps the preedit text, attributes and replacement range, so that composing goes on normally
    // around the shortened commit.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(admitted, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
}

void AdmittingTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText()) {
        return;
    }
    // Passes on a text-only copy, so other formats in the source cannot bring in what the filter
    // refused.
    QMimeData admitted;
    admitted.setText(admit_(source->text()));
    QPlainTextEdit::insertFromMimeData(&admitted);
}
