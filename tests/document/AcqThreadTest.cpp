#include "document/AcqThread.h"
#include "document/AcquisitionSupport.h"
#include "document/HintRecorder.h"
#include "support/sim/SimulatedStage.h"
#include "support/sim/SimulatedStageClock.h"
#include "win32/WorkerThread.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;

// The document on the simulated card (driver path, head class 0) with a view recording hints.
class AcqWorker : public DocumentOnCard {
protected:
    void SetUp() override
    {
        DocumentOnCard::SetUp();
        doc.AddView(&view);
        doc.m_settings.scanMode = kScanModeSingleAxis;
        doc.m_settings.gain = 60;
        // The card's own beam, telling the test that a worker is capturing.
        card_->SetBeamScaleSource([this] {
            capturing_.Set();
            return 20.0;
        });
    }

    void TearDown() override
    {
        doc.StopAcqThread();
        doc.RemoveView(&view);
        DocumentOnCard::TearDown();
    }

    // Runs posted messages until the condition holds; false after 60 s.
    static bool DeliverUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Deliver();
            std::this_thread::sleep_for(milliseconds(1));
        }
        return true;
    }

    std::size_t NewScanHints() const
    {
        return static_cast<std::size_t>(std::count(view.hints.begin(), view.hints.end(), MAKELONG(UM_NEW_SCAN, 0)));
    }

    // The peak the card gives at a gain, read as the worker reads it.
    int PeakAt(int gain)
    {
        AcqThreadParams block;
        block.instrument = context_;
        return ThreadReadPeak(block, gain);
    }

    // Starts a pass of the document's worker and returns once the worker captures within it.
    void StartAPassAndWaitUntilItCaptures(CBrimlow32Doc& document)
    {
        capturing_.Reset();
        document.StartAcqThread();
        ASSERT_EQ(capturing_.Wait(30000), WaitResult::Signaled);
    }

    HintRecorder view;
    Event capturing_{Event::Mode::ManualReset};
};

TEST_P(AcqWorker, PassesFollowEachOtherUntilAMeasurementTakesOneOverAndEndsTheWorker)
{
    doc.StartAcqThread();
    ASSERT_TRUE(doc.HasAcqThread());
    ASSERT_TRUE(DeliverUntil([&] { return NewScanHints() == 1; }));
    // Taken over, and the next pass already started.
    EXPECT_TRUE(doc.HasAcqThread());
    EXPECT_EQ(doc.m_threadParams.pass, 2u);

    doc.m_measurementRequested = 1;
    ASSERT_TRUE(DeliverUntil([&] { return doc.m_measurementDone == 1; }));
    EXPECT_FALSE(doc.HasAcqThread());
    EXPECT_EQ(doc.m_measurementRequested, 0u);
    EXPECT_EQ(NewScanHints(), 2u);
    EXPECT_EQ(doc.m_threadParams.events.ended.Wait(0), WaitResult::Signaled);

    // The pass's gain holds the peak just below saturation, and the document shows its profile.
    const int gain = static_cast<int>(doc.m_settings.gain);
    EXPECT_GE(PeakAt(gain), 223);
    EXPECT_LT(PeakAt(gain), 255);
    const float* shown = doc.m_profile[0].get();
    EXPECT_TRUE(std::equal(shown, shown + CBrimlow32Doc::kProfilePoints, doc.m_threadProfile[0].get()));
    EXPECT_GT(doc.GetPeakValue(0), 223.0f);
    EXPECT_EQ(doc.m_selectedAxis, 0);
}

TEST_P(AcqWorker, MeasureThroughTheDispatchTableRunsOnePassInMfdMode)
{
    doc.m_settings.mfdMode = 1;
    DispatchTable& table = doc.GetDispatchTable();
    table.Invoke(table.GetIdOfName("Measure"), DispatchTable::Call::Method, {});
    EXPECT_FALSE(table.Invoke(table.GetIdOfName("IsMeasureDone"), DispatchTable::Call::Method, {}).value.AsBool());
    // A second request while the first is pending changes nothing.
    table.Invoke(table.GetIdOfName("Measure"), DispatchTable::Call::Method, {});
    ASSERT_TRUE(DeliverUntil([&] { return doc.m_measurementDone == 1; }));
    EXPECT_EQ(NewScanHints(), 1u);
    EXPECT_FALSE(doc.HasAcqThread());
    EXPECT_EQ(doc.m_threadParams.pass, 1u);
}

TEST_P(AcqWorker, AStopDuringAPassLetsItEndAndItsMessageFindsNoPass)
{
    StartAPassAndWaitUntilItCaptures(doc);
    doc.StopAcqThread();
    EXPECT_FALSE(doc.HasAcqThread());
    // The pass went on to its end before the worker did.
    EXPECT_EQ(doc.m_threadParams.events.passDone.Wait(0), WaitResult::Signaled);
    Deliver();
    EXPECT_EQ(NewScanHints(), 0u);
    doc.m_settings.gain = 60;

    // A new worker; the number of the first pass comes late and is not this pass's.
    doc.StartAcqThread();
    const WPARAM current = doc.m_threadParams.pass;
    doc.OnThreadScanDone(1);
    doc.OnThreadScanDone(current + 1);
    EXPECT_EQ(NewScanHints(), 0u);
    EXPECT_EQ(doc.m_settings.gain, 60u);
    // A start while the pass runs changes nothing of it.
    doc.m_settings.scanMode = kScanModePerpendicular;
    doc.StartAcqThread();
    EXPECT_EQ(doc.m_threadParams.pass, current);
    EXPECT_EQ(doc.m_threadParams.scanMode, static_cast<int>(kScanModeSingleAxis));
    ASSERT_TRUE(DeliverUntil([&] { return NewScanHints() == 1; }));
}

TEST_P(AcqWorker, ThreeDPassesPostNothingAndReportTheSaturationOfTheFirstStep)
{
    struct Case {
        WORD gain;
        std::uint8_t saturated;
    };
    doc.m_settings.scanMode = kScanModeMeasuring3D;
    for (const Case& c : {Case{139, 1}, Case{0, 0}}) {
        doc.m_settings.gain = c.gain;
        doc.StartAcqThread();
        ASSERT_TRUE(doc.WaitWorkerPass());
        EXPECT_EQ(doc.m_threadParams.saturated, c.saturated) << c.gain;
        ASSERT_TRUE(doc.RunWorkerPass());
        doc.StopAcqThread();
    }
    Deliver();
    EXPECT_EQ(NewScanHints(), 0u);
}

TEST_P(AcqWorker, APassDoneNobodyWaitedForDoesNotAnswerTheNextThreeDWait)
{
    // A measurement pass: its pass-done is left set, taken by no one.
    doc.m_measurementRequested = 1;
    doc.StartAcqThread();
    ASSERT_TRUE(DeliverUntil([&] { return doc.m_measurementDone == 1; }));

    doc.m_settings.scanMode = kScanModeMeasuring3D;
    doc.m_settings.gain = 139;
    doc.StartAcqThread();
    ASSERT_TRUE(doc.WaitWorkerPass());
    // Only this pass's first step, at the top gain, saturates.
    EXPECT_EQ(doc.m_threadParams.saturated, 1);
    doc.StopAcqThread();
}

TEST_P(AcqWorker, DestroyingADocumentDuringAPassEndsItsWorkerFirst)
{
    auto other = std::make_unique<CBrimlow32Doc>();
    other->m_bAutoDelete = FALSE;
    other->m_instrument = context_;
    other->m_settings = doc.m_settings;
    StartAPassAndWaitUntilItCaptures(*other);
    other.reset();
    // Its message finds only the fixture's document, which runs no worker.
    Deliver();
    EXPECT_EQ(NewScanHints(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Driver, AcqWorker, ::testing::Values(CardPathKind::Driver), PathName);

// The stage codes the stage was asked to run ("Y <code>\r").
bool AskedFor(const std::string& received, int code)
{
    return received.find("Y " + std::to_string(code) + "\r") != std::string::npos;
}

TEST(AcqWorkerAxis, PerpendicularAxisSwitchUsesThePhiSignForTheStageCode)
{
    struct Case {
        float phi;
        std::uint16_t from;
        std::uint16_t to;
        int code;
    };
    for (const Case& c : {Case{-10.0f, 1, 0, 520}, Case{10.0f, 1, 0, 500}, Case{-10.0f, 0, 1, 500},
                          Case{10.0f, 0, 1, 520}}) {
        SimulatedStage stage;
        AcqThreadParams block;
        ASSERT_TRUE(block.stageLink.Open(stage.DeviceName()));
        block.scanMode = kScanModePerpendicular;
        block.phi = c.phi;
        block.currentAxis = c.from;
        ThreadSelectAxis(block, c.to);
        EXPECT_TRUE(AskedFor(stage.Received(), c.code)) << c.phi << " " << c.to;
        EXPECT_EQ(block.currentAxis, c.to);
        // Already there: nothing is sent.
        const std::size_t sent = stage.Received().size();
        ThreadSelectAxis(block, c.to);
        EXPECT_EQ(stage.Received().size(), sent);
    }
}

TEST(AcqWorkerDeathTest, SilentStageOnTheWorkerExitsWith13WithoutAMessageBox)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SimulatedStage stage(SimulatedStage::Behaviour::Silent);
            ScriptedMessageBox box;
            box.whileOpen = [] { std::_Exit(99); };
            SimulatedStageClock thirtySecondsInAnInstant(1.0, 1000);
            AcqThreadParams block;
            if (block.stageLink.Open(stage.DeviceName())) {
                WorkerThread worker([&block] { block.stageLink.Query(600); });
                worker.Join();
            }
        },
        ::testing::ExitedWithCode(CSerialLink::kNoAnswerExitCode), "No communication");
}

} // namespace
