#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <cstdint>

// Opening driver devices and sending them control requests. Only names of the form "\\.\Name"
// are accepted, and they resolve against the device table (DriverDevice.h), never against the
// file system; creation flags are accepted for the caller's sake and never act on a file.
using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 0x00000001u;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080u;
constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000u;

constexpr DWORD METHOD_BUFFERED = 0;
constexpr DWORD FILE_ANY_ACCESS = 0;

constexpr DWORD CTL_CODE(DWORD deviceType, DWORD function, DWORD method, DWORD access)
{
    return (deviceType << 16) | (access << 14) | (function << 2) | method;
}

TAV_WIN32_API HANDLE CreateFile(const char* name, DWORD access, DWORD shareMode, void* security,
                                DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
TAV_WIN32_API BOOL DeviceIoControl(HANDLE device, DWORD code, void* input, DWORD inputSize, void* output,
                                   DWORD outputSize, DWORD* bytesReturned, void* overlapped);
TAV_WIN32_API BOOL CloseHandle(HANDLE handle);
