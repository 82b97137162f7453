#pragma once

#include "win32/MessageBoxStyles.h"

#include <string>

// Every message box of the program goes through the installed service. The Qt box is the default;
// a test installs a scripted one for its scope with ScopedMessageBoxService.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a modal box (timers keep firing meanwhile) and returns the answer (IDOK, IDYES, ...).
    virtual int Show(const std::string& text, const std::string& caption, UINT style) = 0;
};

MessageBoxService& CurrentMessageBoxService();

class ScopedMessageBoxService {
public:
    explicit ScopedMessageBoxService(MessageBoxService& service);
    ~ScopedMessageBoxService();
    ScopedMessageBoxService(const ScopedMessageBoxService&) = delete;
    ScopedMessageBoxService& operator=(const ScopedMessageBoxService&) = delete;

private:
    MessageBoxService* previous_;
};

// Texts and captions are UTF-8; "\n" breaks a line.
int ShowMessageBox(const std::string& text, const std::string& caption, UINT style);
