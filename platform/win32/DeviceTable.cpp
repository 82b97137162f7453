/*
 * Connects device names to objects in the program and gives callers numbered handles to them. A
 * ScopedDriverDevice enters its device for its own lifetime; CreateFile looks the name up and
 * hands out a number, which DeviceIoControl and CloseHandle turn back into the device. One mutex
 * guards names and handles and stays locked while a device's IoControl or Close runs, so a device
 * cannot be unregistered in mid-request, and neither method may call back into the table.
 */
#include "win32/DeviceIo.h"
#include "win32/DriverDevice.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";

// Device names compare without regard to case, as the system's object names do.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

class DeviceTable {
public:
    void Register(const std::string& name, DriverDevice& device)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A second device under the same name replaces the first for later opens; handles already
        // open keep the first.
        devices_[name] = &device;
    }

    void Unregister(const std::string& name, DriverDevice& device)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = devices_.find(name);
        // The name may have passed to another device since, whose entry must stay.
        if (found != devices_.end() && found->second == &device) {
            devices_.erase(found);
        }
        for (auto& entry : handles_) {
            if (entry.second == &device) {
                // The handle stays known with no device behind it: requests on it then fail, while
                // closing it still succeeds.
                entry.second = nullptr;
            }
        }
    }

    HANDLE Open(std::string_view name)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (name.substr(0, kDevicePrefix.size()) != kDevicePrefix) {
            return INVALID_HANDLE_VALUE;
        }
        const auto found = devices_.find(std::string(name.substr(kDevicePrefix.size())));
        if (found == devices_.end()) {
            return INVALID_HANDLE_VALUE;
        }
        // Numbers count up from 0x100 and are not reused after a close, so a stale handle is
        // simply not found instead of reaching a newer device.
        const std::uintptr_t id = nextHandle_++;
        handles_[id] = found->second;
        return reinterpret_cast<HANDLE>(id);
    }

    bool Control(HANDLE handle, DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                 DWORD& bytesReturned)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == handles_.end() || found->second == nullptr) {
            return false;
        }
        return found->second->IoControl(code, input, inputSize, output, outputSize, bytesReturned);
    }

    bool Close(HANDLE handle)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == handles_.end()) {
            return false;
        }
        DriverDevice* device = found->second;
        // Removed before the device is asked, so the handle is gone even when the device's Close
        // reports failure.
        handles_.erase(found);
        return device == nullptr || device->Close();
    }

private:
    std::mutex mutex_;
    std::map<std::string, DriverDevice*, CaseInsensitiveLess> devices_;
    std::map<std::uintptr_t, DriverDevice*> handles_;
    std::uintptr_t nextHandle_ = 0x100;
};

DeviceTable& Table()
{
    static DeviceTable table;
    return table;
}

} // namespace

ScopedDriverDevice::ScopedDriverDevice(std::string name, DriverDevice& device)
    : name_(std::move(name)), device_(&device)
{
    Table().Register(name_, *device_);
}

ScopedDriverDevice::~ScopedDriverDevice()
{
    Table().Unregister(name_, *device_);
}

HANDLE CreateFile(const char* name, DWORD, DWORD, void*, DWORD, DWORD, HANDLE)
{
    if (name == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    return Table().Open(name);
}

BOOL DeviceIoControl(HANDLE device, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize,
                     DWORD* bytesReturned, void* overlapped)
{
    if (overlapped != nullptr) {
        return FALSE;
    }
    DWORD returned = 0;
    const bool done = Table().Control(device, code, input, inputSize, output, outputSize, returned);
    // Written on failure too; an unknown handle gives 0.
    if (bytesReturned != nullptr) {
        *bytesReturned = returned;
    }
    return done ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE handle)
{
    return Table().Close(handle) ? TRUE : FALSE;
}
