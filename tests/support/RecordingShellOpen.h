#pragma once

#include "services/ShellOpenService.h"

#include <string>
#include <vector>

// Records every target the program asks the shell to open while installed, and opens nothing;
// it answers as `answer` says (TRUE: opened).
class RecordingShellOpen final : public ShellOpenService {
public:
    RecordingShellOpen() : scope_(*this) {}

    BOOL Open(const std::string& target) override
    {
        opened.push_back(target);
        return answer;
    }

    std::vector<std::string> opened;
    BOOL answer = TRUE;

private:
    ScopedShellOpenService scope_;
};
