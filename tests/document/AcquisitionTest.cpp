/*
 * Steps the document's acquisition on a simulated card and compares profiles, gains and messages
 * with values worked out independently in the test code. In the cyclic tests a collector is added
 * and made due, then Tick() runs steps of the state machine and delivers the messages they posted
 * to the receiving views. The gain tests call the document directly and check the result against a
 * copy of the gain search run on a model of the beam. The suites run on both card paths, on one of
 * them where a test depends on it, and once with no card at all.
 */
#include "document/CSerialLink.h"
#include "document/Collector.h"
#include "document/AcquisitionSupport.h"
#include "resources/DialogIds.h"
#include "support/sim/SimulatedStage.h"
#include "support/sim/SimulatedStageClock.h"

#include <cmath>

namespace {

using Acquisition = DocumentOnCard;

// Stops at the first point that differs. The assertion leaves only this function, so the calling
// test goes on.
void ExpectProfile(const CBrimlow32Doc& doc, int axis, const std::vector<float>& expected)
{
    for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
        ASSERT_NEAR(doc.m_profile[axis][i], expected[i], 1e-3) << "axis " << axis << ", point " << i;
    }
}

TEST_P(Acquisition, WholeCycleHandsOutTheAveragedSmoothedBaselineFreeReversedBeam)
{
    // Each scan takes one step to arm and one to read, so three averages need six steps: after
    // five, the third scan is armed but not yet read.
    doc.m_settings.averages = 3;
    doc.m_settings.smoothing = 5;
    doc.SetGain(20);
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    clock_.SleepFor(1000);

    Tick(5); // arm, read 1 and arm, read 2 and arm...
    EXPECT_TRUE(view.newScans.empty()) << "nothing before the third read";
    EXPECT_EQ(card_->ArmCount(), 3);
    Tick(1);
    // The message carries 1 when axis 0 alone was taken; a cycle over both axes sends 3.
    EXPECT_EQ(view.newScans, std::vector<WPARAM>{1});
    EXPECT_EQ(card_->ArmCount(), 3) << "no collector is due again yet";
    EXPECT_TRUE(doc.IsModified());

    // The last scan stands in for the average of three, which holds because the beam stays the
    // same. A smoothing of 5 means two neighbours on either side.
    const std::vector<double> raw = CardScan();
    ExpectProfile(doc, 0, ExpectedProfile(raw, 5));
    EXPECT_GT(doc.m_peakValue[0], 150.0f);
    EXPECT_NEAR(doc.m_settings.baseline[0], std::accumulate(raw.begin() + 3441, raw.begin() + 3641, 0.0) / 200, 1e-3);
    EXPECT_EQ(doc.m_pointCount[0], CBrimlow32Doc::kProfilePoints);
    const std::vector<float> expected = ExpectedProfile(raw, 5);
    const auto peak = std::max_element(expected.begin(), expected.end());
    EXPECT_EQ(doc.m_peakIndex[0], peak - expected.begin());
    EXPECT_NEAR(doc.m_peakValue[0], *peak, 1e-3);
    EXPECT_FALSE(doc.m_saturated);
    EXPECT_EQ(doc.m_beamInfo, nullptr);
    EXPECT_GT(doc.GetScanRate(), 0.0);
}

TEST_P(Acquisition, SaturatedBeamRaisesTheNoticeAndAFairOneClosesIt)
{
    // 400 is above the 255 limit even at gain 0, so the scan is clipped whatever the gain.
    card_->SetBeamScale(400.0);
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    clock_.SleepFor(1000);
    Tick(2);
    ASSERT_EQ(view.newScans.size(), 1u);
    EXPECT_TRUE(doc.m_saturated);
    ASSERT_NE(doc.m_beamInfo, nullptr);
    EXPECT_TRUE(doc.m_beamInfo->IsWindowVisible());
    EXPECT_EQ(doc.m_beamInfo->GetDlgItem(IDC_BEAM_INFO_TEXT)->GetWindowText(), "Signal is saturated!");
    EXPECT_EQ(doc.m_beamInfo->GetWindowText(), "Beam Information!");

    card_->SetBeamScale(20.0);
    // The collector has to fall due again, or the next steps would arm nothing and the notice
    // would stay.
    clock_.SleepFor(1000);
    Tick(2);
    EXPECT_EQ(view.newScans.size(), 2u);
    EXPECT_FALSE(doc.m_saturated);
    EXPECT_EQ(doc.m_beamInfo, nullptr);
    EXPECT_NE(app.GetProfileString("QUORVANEKELVORY", "GLIMSTER", ""), "") << "the box's place is kept";
}

TEST_P(Acquisition, CollectorsReceiveScansOnlyWhenDueAndCountDown)
{
    ScanReceiver often;
    ScanReceiver rarely;
    ScanReceiver twice;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &often));
    ASSERT_TRUE(doc.AddCollector(-1, 3000, &rarely));
    ASSERT_TRUE(doc.AddCollector(2, 1000, &twice));
    // Each pass makes the one-second collectors due, while the three-second one is due in pass 3
    // only. The third collector has a count of two and is used up after pass 2.
    for (int second = 1; second <= 4; ++second) {
        clock_.SleepFor(1000);
        Tick(2);
    }
    EXPECT_EQ(often.newScans.size(), 4u);
    EXPECT_EQ(rarely.newScans.size(), 1u);
    EXPECT_EQ(twice.newScans.size(), 2u);
    EXPECT_FALSE(doc.m_collectors[2]->IsActive());
    // One scan per second serves all the collectors due at that time, so four passes arm four
    // times rather than seven.
    EXPECT_EQ(card_->ArmCount(), 4);
    EXPECT_EQ(doc.m_dueCount, 0u);
}

TEST_P(Acquisition, SuspendedDocumentArmsNothingAndKeepsAnArmedScanToItself)
{
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    doc.Suspend();
    clock_.SleepFor(1000);
    Tick(3);
    // The collector is due, yet three steps arm nothing while the document is suspended.
    EXPECT_EQ(card_->ArmCount(), 0);

    doc.Resume();
    Tick(1); // armed
    doc.Suspend();
    // The first step reads the scan that was already under way; the second must not arm another.
    Tick(2); // read, not handed out
    EXPECT_TRUE(view.newScans.empty());
    EXPECT_EQ(card_->ArmCount(), 1);
    // The samples have arrived, as the point count shows, but the peak stays 0 because the
    // processing was skipped.
    EXPECT_EQ(doc.m_pointCount[0], CBrimlow32Doc::kProfilePoints);
    EXPECT_FLOAT_EQ(doc.m_peakValue[0], 0.0f) << "nothing was processed";
}

TEST_P(Acquisition, BusyMachineIsNotReenteredFromItsOwnMessageBox)
{
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    clock_.SleepFor(1000);
    doc.DoDataAcquisition(); // armed on axis 0
    // Selecting another axis between arming and reading provokes the message box, whose callback
    // then calls the machine again from within its own step.
    doc.m_selectedAxis = 1;  // the aperture moved meanwhile
    doc.m_state = 1;
    // Starts at -1 so that a callback that never ran cannot pass for one that saw a single arm.
    int armsInsideTheBox = -1;
    boxes.whileOpen = [&] {
        doc.DoDataAcquisition();
        armsInsideTheBox = card_->ArmCount();
    };
    doc.DoDataAcquisition();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Aperture changed during data acquisition!");
    EXPECT_EQ(boxes.shown[0].caption, "DoDataAcquisition");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(armsInsideTheBox, 1);
    // The abandoned scan leaves the machine back in state 0.
    EXPECT_EQ(doc.m_state, 0);
}

// The simulated beam's peak: dark level 5..9 plus scale x 10^(gain/20) at the centre, clipped at 255.
double SimulatedPeak(double scale, int gain)
{
    double peak = 0.0;
    // The beam is centred on sample 1620, where theta is 0. The dark level repeats every five
    // samples, so the highest sample can lie beside the centre: sample 1622 has the full 4 on top
    // of 5, sample 1620 none.
    for (int k = 1600; k <= 1640; ++k) {
        const double theta = (0.5 - k / 3240.0) * M_PI;
        const double value = 5 + (k * 7) % 5 + scale * std::pow(10.0, gain / 20.0) * std::exp(-32.0 * theta * theta);
        // Clipping at 255 makes a peak of 255 the sign of saturation.
        peak = std::max(peak, std::round(std::min(value, 255.0)));
    }
    return peak;
}

// The golden-section search over gains 0..139 for a peak in [223, 255): the gain where a probe
// lands in the window, else the highest gain tried below it (0 when none was).
int SearchedGain(double scale)
{
    int lo = 0;
    int hi = 139;
    const float golden = static_cast<float>((std::sqrt(5.0) - 1) / 2);
    // If even the highest gain does not saturate, there is nothing to search. Scale 1e-5 ends here
    // with a peak of about 98.
    if (SimulatedPeak(scale, hi) < 255) {
        return hi;
    }
    do {
        // Scale 20 probes 85, 52, 32, 19, 27 and 23 and stops at 21, where the peak is 233. With a
        // gap of two or more the truncated value lies strictly between lo and hi, so each probe
        // narrows the range and the loop ends.
        const int mid = static_cast<int>((hi - lo) * golden + lo);
        const double peak = SimulatedPeak(scale, mid);
        if (peak < 223) {
            lo = mid;
        } else if (peak >= 255) {
            hi = mid;
        } else {
            return mid;
        }
    } while (hi - lo > 1);
    // No probe hit the window: lo is the highest gain found too weak, or still 0 if every probe
    // saturated.
    return lo;
}

TEST_P(Acquisition, AutoGainSettlesWhereTheSearchLandsOrSaysWhyNot)
{
    enum class Peak { InWindow, TooWeak, Saturating };
    struct Case {
        double scale;
        Peak peak;
    };
    const Case cases[] = {{20.0, Peak::InWindow}, {2.0, Peak::InWindow},    {0.05, Peak::InWindow},
                          {0.0011, Peak::InWindow}, {1e-5, Peak::TooWeak}, {400.0, Peak::Saturating}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        card_->SetBeamScale(c.scale);
        // Every case starts from the same gain, so a result left over from the previous case
        // cannot pass.
        doc.SetGain(60);
        // Only a beam that is too weak gives an error code. One that saturates at gain 0 still
        // returns 1 and shows up at the next scan.
        EXPECT_EQ(doc.RunAutoGain(), c.peak == Peak::TooWeak ? -4 : 1);
        const int gain = doc.GetGain();
        const double peak = SimulatedPeak(c.scale, gain);
        switch (c.peak) {
        case Peak::InWindow:
            EXPECT_EQ(gain, SearchedGain(c.scale));
            EXPECT_GE(peak, 223.0);
            EXPECT_LT(peak, 255.0);
            break;
        case Peak::TooWeak:
            EXPECT_EQ(gain, 139) << "too weak: the highest gain";
            EXPECT_LT(peak, 223.0);
            break;
        case Peak::Saturating:
            EXPECT_EQ(gain, 0) << "too strong: the lowest gain";
            EXPECT_EQ(doc.AcquireScans(), -1) << "the saturation shows at the next scan";
            EXPECT_TRUE(doc.m_saturated);
            break;
        }
        // The card must hold the same gain as the document, not that of the last probe.
        EXPECT_EQ(card_->DecodedGain(), gain);
        EXPECT_FALSE(doc.m_synchronous);
    }
}

TEST_P(Acquisition, AutoGainOnPerpendicularAxesAppliesTheLowerGainOfBoth)
{
    doc.m_settings.scanMode = 2;
    double beamOf[2] = {};
    // Gives the beam of whichever axis is selected at the moment of the scan, so each axis is
    // searched with its own strength.
    card_->SetBeamScaleSource([&] { return beamOf[doc.m_selectedAxis]; });
    struct Case {
        double axis0;
        double axis1;
        int result;
        int gain;
    };
    // The stronger beam needs the lower gain, so in the first two cases the axis with scale 20
    // decides, whichever axis it is on.
    const Case cases[] = {
        {2.0, 20.0, 1, SearchedGain(20.0)},
        {20.0, 2.0, 1, SearchedGain(20.0)},
        {400.0, 2.0, 1, 0},     // axis 0 saturates even at gain 0; axis 1 is still searched
        {1e-5, 400.0, -4, 139}, // axis 0 too weak: axis 1 is not searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "beams " << c.axis0 << ", " << c.axis1);
        beamOf[0] = c.axis0;
        beamOf[1] = c.axis1;
        doc.SetGain(60);
        EXPECT_EQ(doc.RunAutoGain(), c.result);
        EXPECT_EQ(doc.GetGain(), c.gain);
        EXPECT_EQ(card_->DecodedGain(), c.gain);
        EXPECT_EQ(doc.m_selectedAxis, 0);
        EXPECT_FALSE(doc.m_synchronous);
    }
    // The source refers to a local array of this test and must be removed before that array goes
    // out of scope.
    card_->SetBeamScaleSource(nullptr);
}

TEST_P(Acquisition, AutoGainOnAHeadOfClassOneSearchesUpToGain159)
{
    InsertCard(1, 9);
    // The inserted head is noticed only when the card is initialised again, which this request
    // makes CheckCard() do.
    doc.m_reinitRequest = 1;
    ASSERT_TRUE(doc.CheckCard());
    ASSERT_EQ(doc.m_settings.headClass, 1);
    // At gain 159 this beam gives about 89 above the dark level, below the window, so the search
    // ends at the top gain of the class.
    card_->SetBeamScale(1e-6);
    EXPECT_EQ(doc.RunAutoGain(), -4);
    EXPECT_EQ(doc.GetGain(), 159);
}

TEST_P(Acquisition, AutoGainWithAnUnknownHeadClassKeepsTheGain)
{
    doc.SetGain(42);
    // With no gain range for the class the search gives up with -2 before it changes the gain in
    // the document or on the card.
    doc.m_settings.headClass = 7;
    EXPECT_EQ(doc.RunAutoGain(), -2);
    EXPECT_EQ(doc.GetGain(), 42);
    EXPECT_EQ(card_->DecodedGain(), 42);
}

TEST_P(Acquisition, SynchronousAcquisitionTakesBothAxesAndReportsSaturation)
{
    doc.m_settings.scanMode = 2;
    doc.m_settings.averages = 2;
    EXPECT_EQ(doc.AcquireScans(), 1);
    // A smoothing of 1 averages nothing. Both axes see the same beam, so the last scan gives the
    // expected profile of either.
    const std::vector<float> expected = ExpectedProfile(CardScan(), 1);
    ExpectProfile(doc, 0, expected);
    ExpectProfile(doc, 1, expected);
    EXPECT_EQ(doc.m_selectedAxis, 0);

    card_->SetBeamScale(400.0);
    EXPECT_EQ(doc.AcquireScans(), -1);
    EXPECT_TRUE(doc.m_saturated);
}

TEST_P(Acquisition, GainAndFinePositionReachTheCardWithinTheirLimits)
{
    doc.SetGain(33);
    EXPECT_EQ(card_->DecodedGain(), 33);
    EXPECT_EQ(frame.panes[1], "Gain 33 dB");
    // A gain out of range is ignored, not clamped: 33 stays in force.
    doc.SetGain(186);
    EXPECT_EQ(doc.GetGain(), 33);

    struct Case {
        float degrees;
        unsigned fine;
    };
    // Fine values above 4096 reach the card 3240 lower, without the slit.
    const auto onCard = [](unsigned fine) { return fine > 4096 ? fine - 3240 : fine; };
    // The fine value is 18 per degree plus 1: 45.5 gives 820, and -90 counts as 270 and gives
    // 4861. The last three angles, out of range or not a number, all end at 5743.
    const Case cases[] = {{-90.0f, 4861}, {0.0f, 1}, {45.5f, 820}, {-3641.0f, 5743}, {359.95f, 5743}, {NAN, 5743}};
    for (const Case& c : cases) {
        doc.SetFinePosition(0, c.degrees);
        EXPECT_EQ(card_->FinePosition(), onCard(c.fine)) << c.degrees;
    }
    // Axis 2 does not exist, so the card keeps the position set by the last case.
    doc.SetFine(100, 2);
    EXPECT_EQ(card_->FinePosition(), onCard(5743)) << "no third axis";
}

TEST_P(Acquisition, ArmedScanThatNeverCompletesIsGivenUpAfterTwoSeconds)
{
    card_->SetFirstReadyArm(SimulatedCard::kNever);
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    clock_.SleepFor(1000);
    doc.DoDataAcquisition();
    ASSERT_TRUE(Oskavel_DaqInProgress(context_));
    const std::uint64_t before = clock_.Elapsed();
    // The scan never becomes ready, so this waits out its limit of at least 2000 ms and then
    // initialises the card to end the scan.
    doc.ResetDaq();
    EXPECT_GE(clock_.Elapsed() - before, 2000u);
    EXPECT_FALSE(Oskavel_DaqInProgress(context_)) << "the card was initialised afresh";
    EXPECT_EQ(doc.m_state, 0);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, Acquisition, ::testing::Values(CardPathKind::Board, CardPathKind::Driver),
                         PathName);

// A type of its own lets these tests run on the driver path alone, where a single request can be
// made to fail.
class AcquisitionOnDriver : public Acquisition {};

TEST_P(AcquisitionOnDriver, FailedReadSpoilsItsAverageAndTheProfileStays)
{
    doc.m_settings.averages = 2;
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 1000, &view));
    clock_.SleepFor(1000);
    Tick(3); // arm, first read, arm again
    // Set between arming and reading, so the failure hits the second of the two averaged reads.
    driver_->FailRequest(kRequestRead);
    Tick(1); // the second read fails
    ASSERT_EQ(view.newScans.size(), 1u) << "the views still hear of the cycle";
    EXPECT_FLOAT_EQ(doc.m_peakValue[0], 0.0f);
    // No scan was processed before, so the contents kept are all zero.
    EXPECT_EQ(*std::max_element(doc.m_profile[0].get(), doc.m_profile[0].get() + CBrimlow32Doc::kProfilePoints), 0.0f)
        << "the profile keeps its contents";
}

INSTANTIATE_TEST_SUITE_P(Driver, AcquisitionOnDriver, ::testing::Values(CardPathKind::Driver), PathName);

class PerpendicularAxes : public Acquisition {
protected:
    // The stage command codes sent, in order.
    std::vector<int> StageCommands() const
    {
        std::vector<int> codes;
        const std::string received = stage_.Received();
        // Collects the number after each "Y " in everything the stage has received so far; atoi
        // stops at the character ending the command. The list keeps growing, so callers compare
        // only the part added since their own start.
        for (std::size_t at = received.find("Y "); at != std::string::npos; at = received.find("Y ", at + 1)) {
            codes.push_back(std::atoi(received.c_str() + at + 2));
        }
        return codes;
    }

    SimulatedStage stage_;
};

TEST_P(PerpendicularAxes, SecondAxisIsTakenAfterTheStageMovesAsPhiSays)
{
    SimulatedStageClock fastClock(10.0);
    CSerialLink link;
    ASSERT_TRUE(link.Open(stage_.DeviceName()));
    doc.m_stageLink = &link;
    doc.m_settings.scanMode = 2;
    ScanReceiver view;
    ASSERT_TRUE(doc.AddCollector(-1, 100000, &view));

    struct Case {
        float phi;
        std::vector<int> codes;
    };
    // With phi 45 the move to axis 1 is code 520 and the way back 500; a negative phi swaps them.
    // Two cycles give three moves, since the first one starts on axis 0.
    const Case cases[] = {{45.0f, {520, 500, 520}}, {-45.0f, {500, 520, 500}}};
    std::size_t scans = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        doc.m_settings.phi = c.phi;
        // The previous case ended on axis 1. Setting the axis by hand keeps a move back out of
        // this case's codes.
        doc.m_selectedAxis = 0;
        const std::size_t before = StageCommands().size();
        for (int cycle = 0; cycle < 2; ++cycle) {
            // Dates the last delivery back by the full period, which makes the collector due at
            // once without waiting.
            doc.m_collectors[0]->last = timeGetTime() - 100000;
            Tick(3); // arm axis 0; read it, move, arm axis 1; read it and hand out
            ASSERT_EQ(view.newScans.size(), ++scans);
            EXPECT_EQ(view.newScans.back(), 3u);
        }
        const std::vector<int> codes = StageCommands();
        EXPECT_EQ(std::vector<int>(codes.begin() + before, codes.end()), c.codes)
            << "axis 0 is already in place when the first cycle starts";
        const std::vector<float> expected = ExpectedProfile(CardScan(), 1);
        ExpectProfile(doc, 0, expected);
        ExpectProfile(doc, 1, expected);
    }
    // The link is a local object, so the document must let go of it before the test ends.
    doc.m_stageLink = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Board, PerpendicularAxes, ::testing::Values(CardPathKind::Board), PathName);

// The edition as it ships: no instrument, no card.
class WithoutCard : public ::testing::Test, protected DocumentEnvironment {};

TEST_F(WithoutCard, AcquisitionEntryPointsDoNothingAndSayTheCardDoesNotRespond)
{
    ScanReceiver view;
    EXPECT_FALSE(doc.AddCollector(-1, 10, &view));
    doc.DoDataAcquisition();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_state, 0);

    EXPECT_EQ(doc.RunAutoGain(), -5);
    EXPECT_FALSE(doc.m_synchronous);
    EXPECT_EQ(doc.GetGain(), 0);
    // Two of the three acquisition calls above raise the box; the calls further down are not part
    // of this count.
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(box.text.rfind("Kelvory card not responding.\n", 0), 0u);
        EXPECT_EQ(box.caption, "Data Acquisition Error");
        EXPECT_EQ(box.style, MB_ICONQUESTION | MB_TASKMODAL);
    }

    // A valid axis gets as far as the instrument, which reports the missing context; axis 2 is
    // turned down with -1 before that.
    EXPECT_EQ(doc.CaptureScan(0), kInstrumentNullContext);
    EXPECT_EQ(doc.CaptureScan(2), -1);
    // The result is 1 although nothing was captured, so it tells of no saturation rather than of a
    // scan that was read.
    EXPECT_EQ(doc.AcquireScans(), 1);
    EXPECT_FLOAT_EQ(doc.MeasurePeakAtGain(0, 10), 0.0f);
    EXPECT_EQ(doc.GetScanRate(), 0.0);
}

} // namespace
