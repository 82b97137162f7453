#pragma once

#include "services/FontDialogService.h"

#include <optional>
#include <vector>

// Answers the font dialog with a given font (OK) or with Cancel, and records the fonts it was
// opened with.
class ScriptedFontDialog final : public FontDialogService {
public:
    explicit ScriptedFontDialog(std::optional<QFont> answer) : answer_(std::move(answer)), scope_(*this) {}

    bool Choose(QFont& font) override
    {
        shown.push_back(font);
        if (!answer_) {
            return false;
        }
        font = *answer_;
        return true;
    }

    std::vector<QFont> shown;

private:
    std::optional<QFont> answer_;
    ScopedFontDialogService scope_;
};
