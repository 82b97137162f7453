/*
 * Wraps a Qt text edit whose contents are read and written as the bytes of a notes record. User
 * input arrives through the filter installed in Create: Admitted drops characters the code page
 * lacks and names them in the message pane, then WithinLimit cuts the rest to the room left. Sizes
 * are measured with the same conversion that GetTextBytes uses, so the limit applies to saved
 * bytes and not to characters on screen.
 */
#include "views/notes/NoteEdit.h"

#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "views/notes/AdmittingTextEdit.h"
#include "views/notes/NoteText.h"
#include "win32/Windows1252.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// The text with its paragraph and line separators as line feeds and every other character,
// non-breaking spaces included, as it stands.
std::string WithLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

std::size_t SavedSize(const QString& text)
{
    return NoteBytesFromText(WithLineFeeds(text)).size();
}

// Line breaks come as Unicode separators, which stand for the record's CR LF.
bool NotesHold(char32_t code)
{
    return code == QChar::ParagraphSeparator || code == QChar::LineSeparator || Windows1252Holds(code);
}

void ShowInMessagePane(const std::string& text)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
        frame->SetMessageText(text.c_str());
    }
}

} // namespace

BOOL CNoteEdit::Create(CWnd* parent, UINT id, const RECT& rect)
{
    if (parent == nullptr || parent->Widget() == nullptr) {
        return FALSE;
    }
    // The filter captures this, so the CNoteEdit must outlive any input to the widget.
    auto* edit = new AdmittingTextEdit(parent->Widget(), [this](const QString& text) { return Admitted(text); });
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    edit->show();
    return CreateWindowHandle(edit, parent, id);
}

QPlainTextEdit* CNoteEdit::Edit() const
{
    return qobject_cast<QPlainTextEdit*>(Widget());
}

std::string CNoteEdit::GetTextBytes() const
{
    const QPlainTextEdit* edit = Edit();
    // toRawText keeps non-breaking spaces, which toPlainText would turn into ordinary ones.
    return edit != nullptr ? NoteBytesFromText(WithLineFeeds(edit->document()->toRawText())) : std::string();
}

void CNoteEdit::SetTextBytes(std::string_view bytes)
{
    QPlainTextEdit* edit = Edit();
    if (edit == nullptr) {
        return;
    }
    edit->setPlainText(QString::fromStdString(NoteTextFromBytes(bytes)));
}

BOOL CNoteEdit::IsEmpty() const
{
    const QPlainTextEdit* edit = Edit();
    return edit == nullptr || edit->document()->isEmpty() ? TRUE : FALSE;
}

QString CNoteEdit::Admitted(const QString& text) const
{
    QString kept;
    QString refused;
    // Goes by whole code points, so a surrogate pair is kept or refused as one character.
    for (const uint code : text.toUcs4()) {
        (NotesHold(code) ? kept : refused) += QString::fromUcs4(&code, 1);
    }
    if (!refused.isEmpty()) {
        QString shown = refused.left(kShownRefusals);
        // The cut at 20 UTF-16 units can split a pair; the lone first half is dropped.
        if (shown.at(shown.size() - 1).isHighSurrogate()) {
            shown.chop(1);
        }
        ShowInMessagePane("Notes keep only Western European (Windows-1252) characters; left out: " +
                          shown.toStdString());
    }
    // Runs last, so refused characters use up no room.
    return WithinLimit(kept);
}

QString CNoteEdit::WithinLimit(const QString& text) const
{
    const QPlainTextEdit* edit = Edit();
    if (edit == nullptr) {
        return {};
    }
    // The selection is about to be replaced, so its bytes count as free: a full text with 10 bytes
    // selected has room for 10.
    const std::size_t kept = GetTextBytes().size() - SavedSize(edit->textCursor().selectedText());
    // Text set by the program may already exceed the limit; the room is then 0 and does not wrap
    // around.
    std::size_t room = kept < kDefaultTextLimit ? kDefaultTextLimit - kept : 0;
    QString admitted;
    for (const uint code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const std::size_t size = SavedSize(character);
        if (size > room) {
            // Stops at the first character that does not fit, so the result is an unbroken
            // beginning of the text. With 1 byte left, a line break, which needs 2, ends it.
            break;
        }
        room -= size;
        admitted += character;
    }
    return admitted;
}
