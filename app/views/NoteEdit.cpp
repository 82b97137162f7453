#include "views/NoteEdit.h"

#include "views/NoteText.h"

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
                     [this](int position, int /*removed*/, int added) { KeepWithinLimit(position, added); });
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
    if (settingText_ || edit == nullptr || added <= 0) {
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
