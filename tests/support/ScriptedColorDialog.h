#pragma once

#include "services/ColorDialogService.h"

#include <deque>
#include <optional>
#include <vector>

// Records the starting colour of every colour dialog shown while installed and answers from a
// script: a colour is taken, an empty entry (or an empty script) cancels.
class ScriptedColorDialog final : public ColorDialogService {
public:
    ScriptedColorDialog() : scope_(*this) {}

    bool Choose(DWORD& color, QWidget* /*parent*/) override
    {
        shownWith.push_back(color);
        if (answers.empty() || !answers.front().has_value()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return false;
        }
        color = *answers.front();
        answers.pop_front();
        return true;
    }

    std::vector<DWORD> shownWith;
    std::deque<std::optional<DWORD>> answers;

private:
    ScopedColorDialogService scope_;
};
