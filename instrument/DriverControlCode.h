#pragma once

#include "win32/DeviceIo.h"

// Control requests of the instrument's kernel driver (buffered, any access).
constexpr DWORD kDriverDeviceType = 0x8890;

constexpr DWORD DriverControlCode(DWORD function)
{
    return CTL_CODE(kDriverDeviceType, function, METHOD_BUFFERED, FILE_ANY_ACCESS);
}

constexpr DWORD kControlInitialise = DriverControlCode(0x801); // in: 4-byte port address
constexpr DWORD kControlMotor = DriverControlCode(0x80B);      // in: 4-byte flag
constexpr DWORD kControlSlit = DriverControlCode(0x80C);       // in: 2 bytes, 0 or 1
constexpr DWORD kControlFine = DriverControlCode(0x80D);       // in: 2 bytes, 1 to 4096
constexpr DWORD kControlGain = DriverControlCode(0x80E);       // in: 2-byte gain code
constexpr DWORD kControlHead = DriverControlCode(0x815);       // out: 2-byte head identifier
constexpr DWORD kControlVersion = DriverControlCode(0x816);    // out: 2-byte card version
constexpr DWORD kControlReady = DriverControlCode(0x81F);      // out: 4 bytes, non-zero when ready
constexpr DWORD kControlArm = DriverControlCode(0x820);
constexpr DWORD kControlRead = DriverControlCode(0x821); // in: 2-byte point count; out: the samples

static_assert(kControlInitialise == 0x88902004u && kControlRead == 0x88902084u);
