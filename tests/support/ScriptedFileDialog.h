#pragma once

#include "services/FileDialogService.h"

#include <deque>
#include <string>
#include <vector>

// Records every file dialog shown while installed and answers from a script: a path for OK, an
// empty text for Cancel (Cancel too when the script is empty), each path with the filter next in
// `filters`.
class ScriptedFileDialog final : public FileDialogService {
public:
    ScriptedFileDialog() : scope_(*this) {}

    bool Run(FileDialogRequest& request) override
    {
        shown.push_back(request);
        if (answers.empty() || answers.front().empty()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return false;
        }
        request.chosenPath = answers.front();
        answers.pop_front();
        if (!filters.empty()) {
            request.chosenFilter = filters.front();
            filters.pop_front();
        }
        return true;
    }

    std::vector<FileDialogRequest> shown;
    std::deque<std::string> answers;
    // The filter chosen with each path; the dialog's own when empty.
    std::deque<int> filters;

private:
    ScopedFileDialogService scope_;
};
