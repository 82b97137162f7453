#pragma once

#include "win32/Clock.h"

#include <cstdint>

// A clock for tests that moves on by a fixed step every time it is read, so busy waits end at
// once in real time. Every reading shares one millisecond count, which wraps like the real one.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(DWORD start = 0, DWORD step = 1) : now_(start), step_(step) {}

    DWORD Milliseconds() override { return Advance(); }
    DWORD TickCount() override { return Advance(); }
    bool PerformanceCounter(std::int64_t& count) override
    {
        count = static_cast<std::int64_t>(Advance()) * 1000;
        return true;
    }
    bool PerformanceFrequency(std::int64_t& frequency) override
    {
        frequency = 1'000'000;
        return true;
    }
    void SleepFor(DWORD milliseconds) override { now_ += milliseconds; }

    // Milliseconds passed since the clock started, counted across a wrap.
    std::uint64_t Elapsed() const { return elapsed_; }

private:
    DWORD Advance()
    {
        const DWORD reading = now_;
        now_ += step_;
        elapsed_ += step_;
        return reading;
    }

    DWORD now_;
    DWORD step_;
    std::uint64_t elapsed_ = 0;
};
