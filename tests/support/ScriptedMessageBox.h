#pragma once

#include "services/MessageBoxService.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Records every box shown while installed and answers from a script (IDOK when the script is
// empty). `whileOpen` runs as the box "is open", e.g. to spin the event loop.
class ScriptedMessageBox final : public MessageBoxService {
public:
    struct Shown {
        std::string text;
        std::string caption;
        UINT style;
    };

    ScriptedMessageBox() : scope_(*this) {}

    int Show(const std::string& text, const std::string& caption, UINT style) override
    {
        shown.push_back({text, caption, style});
        if (whileOpen) {
            whileOpen();
        }
        if (answers.empty()) {
            return IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::deque<int> answers;
    std::function<void()> whileOpen;

private:
    ScopedMessageBoxService scope_;
};
