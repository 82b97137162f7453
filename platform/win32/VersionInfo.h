#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};

// Reports the NT platform: device names are always the NT ones here.
TAV_WIN32_API BOOL GetVersionExA(OSVERSIONINFOA* info);
