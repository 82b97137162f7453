#pragma once

#include "mfc/CWnd.h"

#include <cstddef>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QString;

// The multi-line edit of a Notes window: Enter starts a new line, lines scroll sideways instead of
// wrapping, and the selection stays visible without the focus. Its text travels as the bytes a
// notes record holds. What a user types or pastes is cut, before it goes in, where the saved
// text would pass the text limit, and characters the record's code page cannot hold are refused
// with a word in the status bar, so Undo and Redo only ever meet admitted text; a text set by the
// program is taken whole.
class CNoteEdit : public CWnd {
public:
    // The most bytes typing may bring the saved text to, CR LF counted as two, as the platform's
    // default limit of an edit counts characters.
    static constexpr std::size_t kDefaultTextLimit = 32767;

    BOOL Create(CWnd* parent, UINT id, const RECT& rect);

    std::string GetTextBytes() const;
    void SetTextBytes(std::string_view bytes);
    BOOL IsEmpty() const;

    QPlainTextEdit* Edit() const;

private:
    static constexpr int kShownRefusals = 20;

    // What of a text a user puts in may replace the selection: without what Windows-1252 cannot
    // hold (said in the message pane), and cut where the saved text would pass the limit.
    QString Admitted(const QString& text) const;
    QString WithinLimit(const QString& text) const;
};
