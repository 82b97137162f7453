/*
 * Signals between threads through one flag guarded by mutex_, with a condition variable to wake
 * sleepers. Set raises the flag before it notifies, and Wait sleeps until it sees the flag, then
 * lets TakeSignal consume it in auto-reset mode.
 */
#include "win32/Event.h"

#include <chrono>

Event::Event(Mode mode, bool initiallySet) : mode_(mode), set_(initiallySet) {}

void Event::Set()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        set_ = true;
    }
    if (mode_ == Mode::AutoReset) {
        changed_.notify_one();
    } else {
        changed_.notify_all();
    }
}

void Event::Reset()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
}

// The caller must hold mutex_: testing and clearing the flag are then one step, and two waiters
// cannot take the same Set.
bool Event::TakeSignal()
{
    if (!set_) {
        return false;
    }
    if (mode_ == Mode::AutoReset) {
        set_ = false;
    }
    return true;
}

WaitResult Event::Wait(DWORD milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (milliseconds == INFINITE) {
        changed_.wait(lock, [this] { return set_; });
        TakeSignal();
        return WaitResult::Signaled;
    }
    const bool signaled = changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return set_; });
    return signaled && TakeSignal() ? WaitResult::Signaled : WaitResult::Timeout;
}
