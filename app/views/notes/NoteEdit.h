#pragma once

#include "mfc/CWnd.h"

#include <cstddef>
#include <string>
#include <string_view>

class QPlainTextEdit;

// The multi-line edit of a Notes window: Enter starts a new line, lines scroll sideways instead of
// wrapping, and the selection stays visible without the focus. Its text travels as the bytes a
// notes record holds. What a user types or pastes is cut where the saved text would pass the
// text limit, and characters the record's code page cannot hold are refused with a word in the
// status bar; a text set by the program is taken whole.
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

    // Removes from the inserted range what Windows-1252 cannot hold and says so in the message
    // pane; `added` becomes what is left.
    void RefuseForeignCharacters(int position, int& added);
    void KeepWithinLimit(int position, int added);

    bool settingText_ = false;
};
