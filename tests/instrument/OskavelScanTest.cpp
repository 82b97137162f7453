/*
 * Tests a scan from arming the card to copying its samples, on the board and the driver path.
 * SetPollsUntilReady and SetFirstReadyArm decide when the simulated card has a scan, and the
 * simulated clock shows how long a call waited without real delay. The tests on both paths take
 * their parameters from the instantiation in OskavelSetupTest.cpp, so the two must be linked into
 * one program.
 */
#include "instrument/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Fills the sample buffers before a read, so that a place the read did not write can be told from
// one it did.
constexpr unsigned short kUntouched = 0xBEEF;

// What a read of the whole memory returns on a path: the board path's five lead-in reads leave
// the fifth sample in the first five places.
std::vector<unsigned short> ExpectedRead(const SimulatedCard& card, bool onBoard)
{
    std::vector<unsigned short> expected = card.Memory();
    if (onBoard) {
        // On the board path a memory of a b c d e f is expected as e e e e e f.
        std::fill_n(expected.begin(), 5, expected[4]);
    }
    return expected;
}

TEST_P(InstrumentOnEachPath, ArmReadyAndReadDeliverTheCardMemory)
{
    for (const short version : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        ASSERT_EQ(InitWith(version, 1), kInstrumentSuccess);
        // The card needs several polls, so the single IsScanReady below must find nothing and
        // leave the scan armed.
        card_->SetPollsUntilReady(3);
        // The gain is set before arming, since settings made during an armed scan do not reach the
        // card.
        Oskavel_SetSignalGain(context_, 20);
        Oskavel_TriggerData(context_);
        EXPECT_EQ(Oskavel_DaqInProgress(context_), 1);
        EXPECT_EQ(Oskavel_IsScanReady(context_), 0);
        EXPECT_EQ(Oskavel_DaqInProgress(context_), 1) << "a poll that finds nothing leaves the scan armed";

        // Larger than either card memory, so the returned count must come from the card: 8192
        // points for version 3, 4096 for the others.
        std::vector<unsigned short> samples(10000, kUntouched);
        const int points = version == 3 ? 8192 : 4096;
        EXPECT_EQ(Oskavel_ReadData(context_, samples.data(), static_cast<int>(samples.size())), points);
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
        EXPECT_EQ(Oskavel_DaqInProgress(context_), 0);
        samples.resize(static_cast<std::size_t>(points));
        EXPECT_EQ(samples, ExpectedRead(*card_, OnBoard()));
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 150) << "the beam at 20 dB";
    }
}

TEST_P(InstrumentOnEachPath, ReadDataCopiesNoMoreThanAskedFor)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    Oskavel_TriggerData(context_);
    // Two places more than asked for, so that a write past the tenth sample shows.
    std::vector<unsigned short> samples(12, kUntouched);
    EXPECT_EQ(Oskavel_ReadData(context_, samples.data(), 10), 10);
    const std::vector<unsigned short> expected = ExpectedRead(*card_, OnBoard());
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 10, expected.begin()));
    EXPECT_EQ(samples[10], kUntouched);
}

TEST_P(InstrumentOnEachPath, SettingsWaitWhileAScanIsArmed)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    Oskavel_SetFine(context_, 300);
    // The scan never becomes ready, so it is still armed when the settings below are tried.
    card_->SetFirstReadyArm(SimulatedCard::kNever);
    Oskavel_TriggerData(context_);
    Oskavel_SetFine(context_, 5000);
    Oskavel_SetSignalGain(context_, 20);
    // Had the 5000 gone through, the slit would be deselected and the fine position 1760. The call
    // is dropped without an error.
    EXPECT_EQ(card_->FinePosition(), 300u);
    EXPECT_TRUE(card_->SlitSelected());
    EXPECT_EQ(card_->DecodedGain(), 0);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
    EXPECT_EQ(Oskavel_DaqInProgress(context_), 1);
}

TEST_P(InstrumentOnEachPath, ReadDataGivesUpAfter400Milliseconds)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    card_->SetFirstReadyArm(SimulatedCard::kNever);
    Oskavel_TriggerData(context_);
    std::vector<unsigned short> samples(4096, kUntouched);
    const auto before = clock_.Elapsed();
    EXPECT_EQ(Oskavel_ReadData(context_, samples.data(), 4096), 0);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentNoScanReady);
    EXPECT_EQ(Oskavel_DaqInProgress(context_), 0);
    // The wait must last its 400 ms; the upper bound shows that ReadData does not arm and wait
    // again.
    EXPECT_GE(clock_.Elapsed() - before, 400u);
    EXPECT_LT(clock_.Elapsed() - before, 1000u);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](unsigned short s) { return s == kUntouched; }));
}

TEST_P(InstrumentOnEachPath, CapReadDataTriesElevenTimesThenGivesUp)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    card_->SetFirstReadyArm(SimulatedCard::kNever);
    std::vector<unsigned short> samples(4096, kUntouched);
    const auto before = clock_.Elapsed();
    EXPECT_EQ(Oskavel_CapReadData(context_, samples.data(), 4096), kInstrumentNoScanReady);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentNoScanReady);
    EXPECT_EQ(card_->ArmCount(), 11);
    // 8800 ms over 11 arms is 800 ms for each attempt.
    EXPECT_GE(clock_.Elapsed() - before, 8800u);
    EXPECT_LT(clock_.Elapsed() - before, 10000u);
    EXPECT_EQ(samples.front(), kUntouched);
}

TEST_P(InstrumentOnEachPath, CapReadDataReadsTheFirstScanThatBecomesReady)
{
    ASSERT_EQ(InitWith(1, 1), kInstrumentSuccess);
    // The eleventh arm is the last one CapReadData makes, so this is the latest scan it can still
    // deliver.
    card_->SetFirstReadyArm(11);
    std::vector<unsigned short> samples(4096, kUntouched);
    EXPECT_EQ(Oskavel_CapReadData(context_, samples.data(), 4096), 4096);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
    EXPECT_EQ(card_->ArmCount(), 11);
    const std::vector<unsigned short> expected = ExpectedRead(*card_, OnBoard());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin()));
}

TEST_P(InstrumentOnEachPath, AWrappingClockDoesNotCutTheWaitShort)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    // Starts 256 ms before the 32-bit counter wraps, so a 400 ms wait has to run across the wrap.
    // Comparing against an end time instead of a difference could end it early.
    SteppingClock wrapping(0xFFFFFF00u);
    const ScopedClock scoped(wrapping);
    card_->SetFirstReadyArm(SimulatedCard::kNever);
    Oskavel_TriggerData(context_);
    unsigned short samples[8] = {};
    EXPECT_EQ(Oskavel_ReadData(context_, samples, 8), 0);
    EXPECT_GE(wrapping.Elapsed(), 400u);
}

TEST_P(InstrumentOnEachPath, BadBuffersAreRefusedWithoutTouchingTheCard)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    unsigned short samples[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // Cut to 16 unsigned bits, -70000 would turn into 61072, so the sign has to be checked on the
    // full value.
    for (const int count : {0, -1, -70000}) {
        EXPECT_EQ(Oskavel_ReadData(context_, samples, count), 0) << count;
        EXPECT_EQ(Oskavel_CapReadData(context_, samples, count), 0) << count;
    }
    EXPECT_EQ(Oskavel_ReadData(context_, nullptr, 4), 0);
    EXPECT_EQ(Oskavel_CapReadData(context_, nullptr, 4), 0);
    // CapReadData arms the card itself, so a count of 0 shows that the arguments were refused
    // before that.
    EXPECT_EQ(card_->ArmCount(), 0);
    EXPECT_EQ(samples[0], kUntouched);
}

TEST_F(InstrumentOnDriver, FailedScanRequestsSetRequestFailed)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    std::vector<unsigned short> samples(4096, kUntouched);

    driver_->FailRequest(kRequestRead);
    // A failed read returns 0 and leaves the reason in the last error, unlike a scan that never
    // becomes ready, for which CapReadData returns the status itself.
    EXPECT_EQ(Oskavel_CapReadData(context_, samples.data(), 4096), 0);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);

    driver_->FailRequest(kRequestArm);
    Oskavel_TriggerData(context_);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);
    EXPECT_EQ(Oskavel_DaqInProgress(context_), 0);

    driver_->FailRequest(kRequestReady);
    const auto before = clock_.Elapsed();
    EXPECT_EQ(Oskavel_IsScanReady(context_), 0);
    EXPECT_EQ(Oskavel_ReadData(context_, samples.data(), 4096), 0);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);
    EXPECT_LT(clock_.Elapsed() - before, 50u) << "a failing request ends the wait at once";
    EXPECT_EQ(samples.front(), kUntouched);
}

// A machine whose multimedia timer stands still: the wait falls back to the performance counter,
// or to the tick count when the counter fails too.
class StillTimerClock final : public Clock {
public:
    explicit StillTimerClock(bool counterWorks) : counterWorks_(counterWorks) {}
    DWORD Milliseconds() override { return 1000; }
    DWORD TickCount() override { return ++ticks_; }
    bool PerformanceCounter(std::int64_t& count) override
    {
        // Each reading moves the counter 1000 counts at 1,000,000 per second, which is 1 ms.
        count = ++counts_ * 1000;
        return counterWorks_;
    }
    bool PerformanceFrequency(std::int64_t& frequency) override
    {
        frequency = 1'000'000;
        return counterWorks_;
    }
    // Sleeping does not move the time, so a wait ends only through its own clock readings.
    void SleepFor(DWORD) override {}

    std::int64_t counts_ = 0;
    DWORD ticks_ = 0;

private:
    bool counterWorks_;
};

TEST_P(InstrumentOnEachPath, WaitsFallBackFromAStillMultimediaTimer)
{
    for (const bool counterWorks : {true, false}) {
        ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
        Oskavel_Open(&context_);
        // The card is set up on the fixture's clock; the still one takes over afterwards, for the
        // scan alone.
        ASSERT_EQ(Oskavel_InitCard(context_, 0x300), kInstrumentSuccess);
        StillTimerClock clock(counterWorks);
        const ScopedClock scoped(clock);
        card_->SetFirstReadyArm(SimulatedCard::kNever);
        Oskavel_TriggerData(context_);
        unsigned short samples[8] = {};
        EXPECT_EQ(Oskavel_ReadData(context_, samples, 8), 0);
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentNoScanReady);
        if (counterWorks) {
            // 400 readings of 1 ms make up the 400 ms wait. With the tick count, which moves by
            // one per reading, at least 510 readings are expected.
            EXPECT_GE(clock.counts_, 400);
        } else {
            EXPECT_GE(clock.ticks_, 510u);
        }
    }
}

} // namespace
