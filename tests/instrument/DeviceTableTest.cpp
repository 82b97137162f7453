#include "win32/DeviceIo.h"
#include "win32/DriverDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class EchoDevice final : public DriverDevice {
public:
    bool IoControl(DWORD code, const void*, DWORD, void* output, DWORD outputSize, DWORD& returned) override
    {
        lastCode = code;
        returned = outputSize;
        // Fails just when output is expected but no buffer is given, so a request without output
        // succeeds.
        return output != nullptr || outputSize == 0;
    }

    DWORD lastCode = 0;
};

HANDLE Open(const char* name)
{
    return CreateFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(DeviceTable, NamesResolveOnlyAgainstRegisteredDevices)
{
    EXPECT_EQ(Open("\\\\.\\Brimlow0"), INVALID_HANDLE_VALUE);
    EchoDevice device;
    const ScopedDriverDevice registered("Brimlow0", device);
    const HANDLE handle = Open("\\\\.\\BRIMLOW0");
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // Starts at 99 so that the 0 expected below must have been written by the call.
    DWORD returned = 99;
    EXPECT_TRUE(DeviceIoControl(handle, 0x88902080, nullptr, 0, nullptr, 0, &returned, nullptr));
    EXPECT_EQ(device.lastCode, 0x88902080u);
    EXPECT_EQ(returned, 0u);
    // A non-null overlapped argument is refused even on an open handle.
    int overlapped = 0;
    EXPECT_FALSE(DeviceIoControl(handle, 1, nullptr, 0, nullptr, 0, &returned, &overlapped));
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_FALSE(DeviceIoControl(handle, 1, nullptr, 0, nullptr, 0, &returned, nullptr));
}

TEST(DeviceTable, FileSystemPathsAreNeverOpenedOrDeleted)
{
    char name[] = "/tmp/device-tableXXXXXX";
    const int descriptor = ::mkstemp(name);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    const std::string path = name;
    // Tries the bare path, the device prefix before it, and the prefix with a step up.
    // Delete-on-close is set so that a wrongly opened file would vanish and fail the check below.
    for (const std::string& candidate : {path, "\\\\.\\" + path, std::string("\\\\.\\..") + path}) {
        EXPECT_EQ(CreateFile(candidate.c_str(), 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr),
                  INVALID_HANDLE_VALUE)
            << candidate;
    }
    EXPECT_TRUE(std::ifstream(path).good());
    ::unlink(path.c_str());
    EXPECT_EQ(CreateFile(nullptr, 0, 0, nullptr, 0, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST(DeviceTable, HandlesOutlivingTheirDeviceFailSafely)
{
    EchoDevice device;
    HANDLE handle = INVALID_HANDLE_VALUE;
    {
        const ScopedDriverDevice registered("Brimlow0", device);
        handle = Open("\\\\.\\Brimlow0");
    }
    DWORD returned = 0;
    EXPECT_FALSE(DeviceIoControl(handle, 1, nullptr, 0, nullptr, 0, &returned, nullptr));
    EXPECT_TRUE(CloseHandle(handle));
}

} // namespace
