#pragma once

#include "win32/Win32Api.h"

#include <atomic>
#include <functional>
#include <thread>

// Thread priorities, as the scheduler hint of SetPriority.
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;

// A thread that its owner joins: the owner ends it (by whatever signal the procedure watches)
// and Join waits for it; the destructor joins a thread still running.
class TAV_WIN32_API WorkerThread {
public:
    explicit WorkerThread(std::function<void()> procedure);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Below normal lowers the thread's scheduling share; normal gives it back.
    void SetPriority(int priority);
    void Join();

    // Whether the calling thread is one of these workers: such a thread must not touch the GUI.
    static bool IsWorkerThread();

private:
    void Run(std::function<void()> procedure);

    std::atomic<int> systemId_{0};
    std::atomic<bool> started_{false};
    std::thread thread_;
};
