#pragma once

#include <QPlainTextEdit>

#include <functional>

// A plain text edit that passes what a user types, composes, pastes or drops through a filter
// before it goes in, so a refused character never enters the text nor its undo history. Text set
// by the program goes in as it is.
class AdmittingTextEdit : public QPlainTextEdit {
public:
    // Takes the text about to replace the selection and returns what of it may go in.
    using Admit = std::function<QString(const QString& text)>;

    AdmittingTextEdit(QWidget* parent, Admit admit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    Admit admit_;
};
