#pragma once

#include "services/ColorDialogService.h"

#include <deque>
#include <optional>
#include <vector>

// Answers the colour dialog from a script while installed: each call takes the next answer
// (nothing = Cancel); an empty script cancels. Every request is kept.
class ScriptedColorDialog final : public ColorDialogService {
public:
    ScriptedColorDialog() : scope_(*this) {}

    std::optional<DWORD> ChooseColor(const ColorDialogRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        const std::optional<DWORD> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<DWORD>> answers;
    std::vector<ColorDialogRequest> requests;

private:
    ScopedColorDialogService scope_;
};
