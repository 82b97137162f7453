#pragma once

#include "services/ShellOpenService.h"

#include <string>
#include <vector>

// Records every target the program asks the shell to open while installed, and opens nothing.
class RecordingShellOpen final : public ShellOpenService {
public:
    RecordingShellOpen() : scope_(*this) {}

    BOOL Open(const std::string& target) override
    {
        opened.push_back(target);
        return TRUE;
    }

    std::vector<std::string> opened;

private:
    ScopedShellOpenService scope_;
};
