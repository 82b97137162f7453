#pragma once

#include "win32/MessageBoxStyles.h"
#include "win32/ServiceSlot.h"

#include <string>

// Every message box of the program goes through the installed service. The Qt box is the default;
// a test installs a scripted one for its scope with ScopedMessageBoxService.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a modal box (timers keep firing meanwhile) and returns the answer (IDOK, IDYES, ...).
    virtual int Show(const std::string& text, const std::string& caption, UINT style) = 0;
};

ServiceSlot<MessageBoxService>& MessageBoxServiceSlot();

class ScopedMessageBoxService : public ScopedService<MessageBoxService> {
public:
    explicit ScopedMessageBoxService(MessageBoxService& service) : ScopedService(MessageBoxServiceSlot(), service) {}
};

// Texts and captions are UTF-8; "\n" breaks a line.
int ShowMessageBox(const std::string& text, const std::string& caption, UINT style);
