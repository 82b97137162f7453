#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <condition_variable>
#include <mutex>

// Wait without a limit.
constexpr DWORD INFINITE = 0xFFFFFFFFu;

// What a wait on an event ends with.
enum class WaitResult { Signaled, Timeout };

// A signal between threads. An auto-reset event releases exactly one waiter per Set and clears
// itself when it does; a manual-reset event stays set, releasing every waiter, until Reset.
// A Set that finds no waiter is kept until the next wait.
class TAV_WIN32_API Event {
public:
    enum class Mode { AutoReset, ManualReset };

    explicit Event(Mode mode, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // Waits up to `milliseconds` (0 polls, INFINITE waits for good).
    WaitResult Wait(DWORD milliseconds);

private:
    bool TakeSignal();

    const Mode mode_;
    bool set_;
    std::mutex mutex_;
    std::condition_variable changed_;
};
