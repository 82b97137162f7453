#include "instrument/MillisecondClock.h"

#include "win32/Clock.h"

#include <cstdint>

namespace {

constexpr DWORD kProbeWindow = 110;
constexpr DWORD kFineStep = 10;

// The multimedia time when it advances 10 ms within 110 ms of tick count, else the performance
// counter when it answers, else the tick count.
ClockSource ProbeClockSource()
{
    const DWORD start = timeGetTime();
    const DWORD ticks = GetTickCount();
    while (GetTickCount() - ticks < kProbeWindow) {
        if (timeGetTime() - start >= kFineStep) {
            return kClockMultimedia;
        }
    }
    LARGE_INTEGER count{};
    return QueryPerformanceCounter(&count) ? kClockPerformanceCounter : kClockTickCount;
}

DWORD CounterMilliseconds()
{
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    if (!QueryPerformanceCounter(&count) || !QueryPerformanceFrequency(&frequency) || count.QuadPart < 0 ||
        frequency.QuadPart <= 0) {
        return GetTickCount();
    }
    // Split so that counter x 1000 cannot overflow on a long-running machine.
    const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    return static_cast<DWORD>(ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond);
}

} // namespace

DWORD GetMilliseconds(InstrumentContext& context)
{
    if (context.clockSource == kClockNotChosen) {
        context.clockSource = ProbeClockSource();
    }
    switch (context.clockSource) {
    case kClockMultimedia:
        return timeGetTime();
    case kClockPerformanceCounter:
        return CounterMilliseconds();
    default:
        return GetTickCount();
    }
}
