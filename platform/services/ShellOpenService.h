#pragma once

#include "win32/ServiceSlot.h"
#include "win32/WindowTypes.h"

#include <string>

// The shell's "open" of a target, through the installed service: the desktop's handler by
// default (never a command line); a test installs a recording one with ScopedShellOpenService.
class ShellOpenService {
public:
    virtual ~ShellOpenService() = default;
    // FALSE when nothing could be opened.
    virtual BOOL Open(const std::string& target) = 0;
};

ServiceSlot<ShellOpenService>& ShellOpenServiceSlot();

class ScopedShellOpenService : public ScopedService<ShellOpenService> {
public:
    explicit ScopedShellOpenService(ShellOpenService& service) : ScopedService(ShellOpenServiceSlot(), service) {}
};

// Only the verb "open" does anything; the parameters, folder and show command are not used.
BOOL ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                  const char* directory, int showCommand);

// An absolute http or https address with a host.
bool IsWebAddress(const std::string& target);
