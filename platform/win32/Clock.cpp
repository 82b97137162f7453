/*
 * Answers the Windows timing calls through one replaceable clock. Each free function asks the slot
 * for the clock at the moment of the call, so one installed there takes over from the next call
 * on. The default clock takes its readings from steady_clock, so setting the wall time does not
 * move them.
 */
#include "win32/Clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Clock {
public:
    DWORD Milliseconds() override { return MonotonicMilliseconds(); }
    DWORD TickCount() override { return MonotonicMilliseconds(); }

    bool PerformanceCounter(std::int64_t& count) override
    {
        count = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
        return true;
    }

    bool PerformanceFrequency(std::int64_t& frequency) override
    {
        // Matches the nanoseconds that PerformanceCounter returns; the two must change together,
        // or count / frequency stops being seconds.
        frequency = 1'000'000'000;
        return true;
    }

    void SleepFor(DWORD milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    static DWORD MonotonicMilliseconds()
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        // Keeps the low 32 bits, so intervals need unsigned subtraction: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        return static_cast<DWORD>(ms.count());
    }
};

SystemClock systemClock;

} // namespace

ServiceSlot<Clock>& ClockSlot()
{
    static ServiceSlot<Clock> slot(&systemClock);
    return slot;
}

Clock& CurrentClock()
{
    return *ClockSlot().Get();
}

DWORD timeGetTime()
{
    return CurrentClock().Milliseconds();
}

DWORD GetTickCount()
{
    return CurrentClock().TickCount();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (count == nullptr) {
        return FALSE;
    }
    return CurrentClock().PerformanceCounter(count->QuadPart) ? TRUE : FALSE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (frequency == nullptr) {
        return FALSE;
    }
    return CurrentClock().PerformanceFrequency(frequency->QuadPart) ? TRUE : FALSE;
}

void Sleep(DWORD milliseconds)
{
    CurrentClock().SleepFor(milliseconds);
}
