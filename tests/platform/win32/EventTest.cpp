/*
 * Tests an event that threads wait on and the worker threads that do the waiting. An auto-reset
 * event gives its signal to one wait and then clears, while a manual-reset event stays set until
 * Reset. Waits have a time limit where the signal may not come, so a wrong result shows as a
 * timeout and not as a hang. The last tests cover joining, recognising worker threads and a fatal
 * exit from one.
 */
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

// Starts `count` waiters on the event, gives them time to block, sets it once, and answers how
// many were released within a while.
int ReleasedBySingleSet(Event::Mode mode, int count)
{
    Event event(mode);
    std::atomic<int> released{0};
    std::vector<std::unique_ptr<WorkerThread>> waiters;
    for (int i = 0; i < count; ++i) {
        waiters.push_back(std::make_unique<WorkerThread>([&] {
            // Waiters that are not released give up after 500 ms, so the joins below return in
            // auto-reset mode too.
            if (event.Wait(500) == WaitResult::Signaled) {
                ++released;
            }
        }));
    }
    // Long enough for the waiters to block, yet well within their 500 ms.
    std::this_thread::sleep_for(milliseconds(100));
    event.Set();
    // The count is final only after every waiter has ended; reading it earlier could miss a
    // release.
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
    // With three waiters and one Set, auto-reset lets one through and manual-reset all three.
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
        // The first wait also consumes the signal in auto-reset mode, so the second tells the
        // modes apart: Timeout there, Signaled for manual-reset.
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
    // Signals do not add up: two Sets before a wait release one wait, and the next one times out.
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
    // The lower bound is exact, while the upper one leaves room for a busy machine.
    EXPECT_LT(waited, milliseconds(2000));
}

TEST(WorkerThread, KnowsItsOwnThreadsAndJoinsInItsDestructor)
{
    bool insideIsWorker = false;
    {
        WorkerThread worker([&] {
            // Keeps the worker running while the scope below ends, so the destructor really has to
            // wait for it.
            std::this_thread::sleep_for(milliseconds(20));
            insideIsWorker = WorkerThread::IsWorkerThread();
        });
        worker.SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
    }
    // A plain bool is enough, because the join in the destructor orders the worker's write before
    // this read.
    EXPECT_TRUE(insideIsWorker);
    EXPECT_FALSE(WorkerThread::IsWorkerThread());
}

TEST(WorkerThreadDeathTest, FatalExitOnAWorkerLeavesThePresenterAlone)
{
    // This style runs the test binary anew for the child instead of only forking, which matters
    // because the tests use threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The presenter would end the process with 99 and print nothing, so the expected code and text
    // show that the worker's fatal exit did not call it.
    EXPECT_EXIT(
        {
            SetFatalMessagePresenter([](const char*) { std::_Exit(99); });
            WorkerThread worker([] { FatalAppExit(0, "Not enough memory"); });
            worker.Join();
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Not enough memory");
}

} // namespace
