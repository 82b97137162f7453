#include "win32/Event.h"
#include "win32/FatalAppExit.h"
#include "win32/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a waiter waits for the one set: long enough for any machine to reach the set, short
// enough for the waiters left over by an auto-reset event.
constexpr DWORD kWaitMs = 2000;

// Starts `count` waiters on the event, lets them all reach their wait, sets it once, and answers
// how many were released before their wait ran out. A waiter that has not blocked yet when the
// event is set finds it as the mode left it, so the count holds however late the threads run.
int ReleasedBySingleSet(Event::Mode mode, int count)
{
    Event event(mode);
    std::atomic<int> waiting{0};
    std::atomic<int> released{0};
    std::vector<std::unique_ptr<WorkerThread>> waiters;
    for (int i = 0; i < count; ++i) {
        waiters.push_back(std::make_unique<WorkerThread>([&] {
            ++waiting;
            if (event.Wait(kWaitMs) == WaitResult::Signaled) {
                ++released;
            }
        }));
    }
    while (waiting.load() < count) {
        std::this_thread::yield();
    }
    event.Set();
    for (auto& waiter : waiters) {
        waiter->Join();
    }
    return released.load();
}

TEST(Event, AutoResetReleasesExactlyOneWaiterAndManualResetReleasesAll)
{
    struct Case {
        Event::Mode mode;
        int released;
    };
    for (const Case& c : {Case{Event::Mode::AutoReset, 1}, Case{Event::Mode::ManualReset, 3}}) {
        EXPECT_EQ(ReleasedBySingleSet(c.mode, 3), c.released);
    }
}

TEST(Event, ZeroWaitPollsAndTheModeDecidesWhetherTheSignalStays)
{
    struct Case {
        Event::Mode mode;
        bool initiallySet;
        WaitResult first;
        WaitResult second;
    };
    const Case cases[] = {
        {Event::Mode::AutoReset, false, WaitResult::Timeout, WaitResult::Timeout},
        {Event::Mode::AutoReset, true, WaitResult::Signaled, WaitResult::Timeout},
        {Event::Mode::ManualReset, true, WaitResult::Signaled, WaitResult::Signaled},
    };
    for (const Case& c : cases) {
        Event event(c.mode, c.initiallySet);
        EXPECT_EQ(event.Wait(0), c.first);
        EXPECT_EQ(event.Wait(0), c.second);
    }
    Event manual(Event::Mode::ManualReset);
    manual.Set();
    manual.Reset();
    EXPECT_EQ(manual.Wait(0), WaitResult::Timeout);
}

TEST(Event, ASetWithoutWaiterIsKeptForTheNextWait)
{
    Event event(Event::Mode::AutoReset);
    event.Set();
    event.Set();
    EXPECT_EQ(event.Wait(INFINITE), WaitResult::Signaled);
    EXPECT_EQ(event.Wait(0), WaitResult::Timeout);
}

TEST(Event, TimedWaitEndsWithinItsBound)
{
    Event event(Event::Mode::AutoReset);
    const auto start = Clock::now();
    EXPECT_EQ(event.Wait(50), WaitResult::Timeout);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(50));
    EXPECT_LT(waited, milliseconds(2000));
}

TEST(WorkerThread, KnowsItsOwnThreadsAndJoinsInItsDestructor)
{
    bool insideIsWorker = false;
    {
        // Released just before the destructor: only a join lets the worker finish before the check.
        Event go(Event::Mode::ManualReset);
        WorkerThread worker([&] {
            go.Wait(INFINITE);
            insideIsWorker = WorkerThread::IsWorkerThread();
        });
        worker.SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
        go.Set();
    }
    EXPECT_TRUE(insideIsWorker);
    EXPECT_FALSE(WorkerThread::IsWorkerThread());
}

TEST(WorkerThreadDeathTest, FatalExitOnAWorkerLeavesThePresenterAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetFatalMessagePresenter([](const char*) { std::_Exit(99); });
            WorkerThread worker([] { FatalAppExit(0, "Not enough memory"); });
            worker.Join();
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Not enough memory");
}

} // namespace
