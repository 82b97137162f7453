#pragma once

#include "win32/Clock.h"

#include <atomic>
#include <chrono>

// A clock for running a stage's waits quickly: real time sped up by a factor, plus a fixed
// step at every reading of the millisecond clock (a step of 1000 ms lets a 30 s wait run out
// after some 30 readings). Installed for its own lifetime.
class SimulatedStageClock final : public Clock {
public:
    explicit SimulatedStageClock(double speedUp, DWORD stepPerReading = 0)
        : speedUp_(speedUp), stepPerReading_(stepPerReading), scope_(*this)
    {
    }

    DWORD Milliseconds() override
    {
        const double real = std::chrono::duration<double, std::milli>(Clock_::now() - start_).count();
        return static_cast<DWORD>(real * speedUp_) + stepPerReading_ * readings_++;
    }
    DWORD TickCount() override { return Milliseconds(); }
    bool PerformanceCounter(std::int64_t& count) override
    {
        count = Milliseconds();
        return true;
    }
    bool PerformanceFrequency(std::int64_t& frequency) override
    {
        frequency = 1000;
        return true;
    }
    void SleepFor(DWORD) override {}

private:
    using Clock_ = std::chrono::steady_clock;

    const Clock_::time_point start_ = Clock_::now();
    const double speedUp_;
    const DWORD stepPerReading_;
    std::atomic<DWORD> readings_{0};
    ScopedClock scope_;
};
