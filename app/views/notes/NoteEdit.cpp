#include "views/notes/NoteEdit.h"

#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "views/notes/NoteText.h"
#include "win32/Windows1252.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The document's text with its paragraph and line separators as line feeds and every other
// character, non-breaking spaces included, as it stands.
std::string PlainText(const QPlainTextEdit& edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.toStdString();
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
    auto* edit = new QPlainTextEdit(parent->Widget());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit,
                     [this](int position, int /*removed*/, int added) {
                         if (!settingText_ && added > 0) {
                             RefuseForeignCharacters(position, added);
                             KeepWithinLimit(position, added);
                         }
                     });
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
    return edit != nullptr ? NoteBytesFromText(PlainText(*edit)) : std::string();
}

void CNoteEdit::SetTextBytes(std::string_view bytes)
{
    QPlainTextEdit* edit = Edit();
    if (edit == nullptr) {
        return;
    }
    settingText_ = true;
    edit->setPlainText(QString::fromStdString(NoteTextFromBytes(bytes)));
    settingText_ = false;
}

BOOL CNoteEdit::IsEmpty() const
{
    const QPlainTextEdit* edit = Edit();
    return edit == nullptr || edit->document()->isEmpty() ? TRUE : FALSE;
}

void CNoteEdit::KeepWithinLimit(int position, int added)
{
    QPlainTextEdit* edit = Edit();
    if (edit == nullptr) {
        return;
    }
    // Each character cut takes at least one byte off (a surrogate pair one per half), so a few
    // rounds bring even a large paste back within the limit.
    int end = position + added;
    for (std::size_t size = GetTextBytes().size(); size > kDefaultTextLimit && end > position;
         size = GetTextBytes().size()) {
        const int cut = std::min(end - position, static_cast<int>(size - kDefaultTextLimit));
        QTextCursor cursor(edit->document());
        cursor.setPosition(end - cut);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        settingText_ = true;
        cursor.removeSelectedText();
        settingText_ = false;
        end -= cut;
    }
}

void CNoteEdit::RefuseForeignCharacters(int position, int& added)
{
    QPlainTextEdit* edit = Edit();
    if (edit == nullptr) {
        return;
    }
    QTextDocument* document = edit->document();
    QString refused;
    // From the end, so that each removal leaves the positions before it as they were.
    for (int at = position + added - 1; at >= position; --at) {
        const QChar unit = document->characterAt(at);
        const bool pair = unit.isLowSurrogate() && at > position && document->characterAt(at - 1).isHighSurrogate();
        const int first = pair ? at - 1 : at;
        const char32_t code = pair ? QChar::surrogateToUcs4(document->characterAt(first), unit) : unit.unicode();
        if (!NotesHold(code)) {
            QTextCursor cursor(document);
            cursor.setPosition(first);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            refused.prepend(cursor.selectedText());
            settingText_ = true;
            cursor.removeSelectedText();
            settingText_ = false;
            added -= at + 1 - first;
        }
        at = first;
    }
    if (!refused.isEmpty()) {
        QString shown = refused.left(kShownRefusals);
        if (shown.at(shown.size() - 1).isHighSurrogate()) {
            shown.chop(1);
        }
        ShowInMessagePane("Notes keep only Western European (Windows-1252) characters; left out: " +
                          shown.toStdString());
    }
}
