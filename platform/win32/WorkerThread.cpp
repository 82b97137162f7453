#include "win32/WorkerThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace {
thread_local bool t_isWorker = false;

// The nice value that stands for a priority.
constexpr int kNiceBelowNormal = 5;
} // namespace

WorkerThread::WorkerThread(std::function<void()> procedure)
    : thread_([this, procedure = std::move(procedure)]() mutable { Run(std::move(procedure)); })
{
    while (!started_.load()) {
        std::this_thread::yield();
    }
}

WorkerThread::~WorkerThread() { Join(); }

void WorkerThread::Run(std::function<void()> procedure)
{
    t_isWorker = true;
    systemId_ = static_cast<int>(::syscall(SYS_gettid));
    started_ = true;
    procedure();
}

void WorkerThread::SetPriority(int priority)
{
    // A hint: a refusal by the system leaves the thread as it was.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(systemId_.load()),
                  priority == THREAD_PRIORITY_BELOW_NORMAL ? kNiceBelowNormal : 0);
}

void WorkerThread::Join()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool WorkerThread::IsWorkerThread() { return t_isWorker; }
