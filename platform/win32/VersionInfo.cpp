/*
 * Fills the caller's version record, provided its size field was set beforehand.
 */
#include "win32/VersionInfo.h"

BOOL GetVersionExA(OSVERSIONINFOA* info)
{
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        return FALSE;
    }
    *info = OSVERSIONINFOA{sizeof(OSVERSIONINFOA), 0, 0, 0, VER_PLATFORM_WIN32_NT, {}};
    return TRUE;
}
