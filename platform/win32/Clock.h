#pragma once

#include "win32/ServiceSlot.h"
#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

// The one clock of the program and its libraries. The system clock is the default; a test
// installs its own for a scope with ScopedClock.
class TAV_WIN32_API Clock {
public:
    virtual ~Clock() = default;
    virtual DWORD Milliseconds() = 0;                // timeGetTime: wraps after about 49.7 days
    virtual DWORD TickCount() = 0;                   // GetTickCount: same scale and wrap
    virtual bool PerformanceCounter(std::int64_t& count) = 0;
    virtual bool PerformanceFrequency(std::int64_t& frequency) = 0;
    virtual void SleepFor(DWORD milliseconds) = 0;
};

TAV_WIN32_API ServiceSlot<Clock>& ClockSlot();
TAV_WIN32_API Clock& CurrentClock();

class ScopedClock : public ScopedService<Clock> {
public:
    explicit ScopedClock(Clock& clock) : ScopedService(ClockSlot(), clock) {}
};

TAV_WIN32_API DWORD timeGetTime();
TAV_WIN32_API DWORD GetTickCount();
TAV_WIN32_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
TAV_WIN32_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
TAV_WIN32_API void Sleep(DWORD milliseconds);
