#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <string>

// A kernel driver's device as the program sees it: control requests that succeed or fail.
// Devices live in a table by name ("\\.\Name"); the table is empty unless a driver (in tests, a
// simulator) registers itself, so opening a device on a machine without it fails.
class TAV_WIN32_API DriverDevice {
public:
    virtual ~DriverDevice() = default;
    virtual bool IoControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                           DWORD& bytesReturned) = 0;
    virtual bool Close() { return true; }
};

// Registers a device under its bare name ("Name", opened as "\\.\Name") for the lifetime of this
// object. Handles still open on it when it leaves fail every request and close without reaching it.
class TAV_WIN32_API ScopedDriverDevice {
public:
    ScopedDriverDevice(std::string name, DriverDevice& device);
    ~ScopedDriverDevice();
    ScopedDriverDevice(const ScopedDriverDevice&) = delete;
    ScopedDriverDevice& operator=(const ScopedDriverDevice&) = delete;

private:
    std::string name_;
    DriverDevice* device_;
};
