/*
 * Runs whole 3D acquisitions against a simulated card and stage, then compares the stage commands,
 * the stored set and the state of axis 0 with what is expected. OnAcquire3D returns only when the
 * acquisition has ended, so the tests step in through ProgressWatcher, whose timer fires while the
 * acquisition dispatches messages; from there they change the beam, stop the card or click Cancel.
 * The fixture ties link and view to the document and puts recognisable values on axis 0, which
 * ExpectAxis0AndModeBack looks for after a run. The last test builds its own document because it
 * needs one without a card.
 */
#include "BeamSet.h"
#include "document/AcquisitionSupport.h"
#include "document/CSerialLink.h"
#include "document/HintRecorder.h"
#include "document/dialogs/AcqProgressDlg.h"
#include "mfc/CCmdUI.h"
#include "mfc/CView.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "support/sim/SimulatedStage.h"
#include "support/sim/SimulatedStageClock.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The command codes the stage was asked to run ("Y <code>\r"), in order.
std::vector<int> StageCommands(const std::string& received)
{
    std::vector<int> codes;
    for (std::size_t at = received.find("Y "); at != std::string::npos; at = received.find("Y ", at + 2)) {
        // stoi stops at the first character that is no digit, so the rest of the log may follow
        // the code: "Y 600\rY 540\r" gives 600 and 540. A "Y " without a number behind it would
        // throw.
        codes.push_back(std::stoi(received.substr(at + 2)));
    }
    return codes;
}

std::vector<int> Repeated(int code, int times)
{
    // The parentheses matter: with braces the vector would hold the two numbers times and code
    // instead of that many copies of code.
    return std::vector<int>(times, code);
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Calls back once for each new bar position of each progress box, while the acquisition
// dispatches its waiting messages.
class ProgressWatcher {
public:
    ProgressWatcher(CBrimlow32Doc& doc, std::function<void(CAcqProgressDlg&, int)> onStep) : doc_(doc), onStep_(onStep)
    {
        // The connection ends with timer_, a member, so Look() cannot run on a watcher that is
        // gone. The interval of 0 lets it fire each time the event loop has worked off its other
        // events.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(0);
    }

    // The handle of each box seen, in order. They outlive the boxes, so a test can ask afterwards
    // whether the windows are really destroyed.
    std::vector<HWND> boxes;

private:
    void Look()
    {
        CAcqProgressDlg* box = doc_.m_progressDlg.get();
        if (box == nullptr || !IsWindow(box->GetSafeHwnd())) {
            return;
        }
        // A new handle means a new set. Resetting last_ makes position 0 of the second box count
        // as a step again, even if the first box was last seen at 0.
        if (boxes.empty() || boxes.back() != box->GetSafeHwnd()) {
            boxes.push_back(box->GetSafeHwnd());
            last_ = -1;
        }
        const int position = box->m_progress.GetPos();
        if (position != last_) {
            // Stored before the callback runs, so that a callback which dispatches messages itself
            // is not called again for the same position.
            last_ = position;
            onStep_(*box, position);
        }
    }

    CBrimlow32Doc& doc_;
    std::function<void(CAcqProgressDlg&, int)> onStep_;
    QTimer timer_;
    int last_ = -1;
};

// The document on a simulated card with a simulated stage on its link; the stage's waits run
// fifty times faster than real time.
class ThreeDAcquisition : public DocumentOnCard {
protected:
    void SetUp() override
    {
        DocumentOnCard::SetUp();
        // The link must be open before the document gets it; if this fails, the rest of SetUp is
        // skipped and the test body does not run.
        ASSERT_TRUE(link.Open(stage.DeviceName()));
        doc.m_stageLink = &link;
        doc.AddView(&view);
        MarkAxis0();
    }

    void TearDown() override
    {
        // The view belongs to this fixture and is destroyed before the members of the base class,
        // so the document has to let go of it first.
        doc.RemoveView(&view);
        DocumentOnCard::TearDown();
    }

    // What axis 0 shows before an acquisition, which must show it again afterwards.
    void MarkAxis0()
    {
        std::fill(doc.m_profile[0].get(), doc.m_profile[0].get() + CBrimlow32Doc::kProfilePoints, 7.0f);
        doc.m_settings.noisePeak[0] = 1.5f;
        doc.m_settings.scanMode = 2;
    }

    // The box is gone, the guard is down and axis 0 shows what it showed before.
    void ExpectAxis0AndModeBack()
    {
        EXPECT_EQ(doc.m_progressDlg, nullptr);
        EXPECT_EQ(doc.m_busy, 0u);
        EXPECT_EQ(doc.m_settings.scanMode, 2u);
        // One point stands for the whole profile, which MarkAxis0 filled with a single value.
        EXPECT_EQ(doc.m_profile[0][100], 7.0f);
        EXPECT_EQ(doc.m_settings.noisePeak[0], 1.5f);
        EXPECT_EQ(doc.m_phi[0], doc.m_settings.phi);
    }

    // Declared before the stage, so it is constructed first and destroyed last: the stage never
    // exists without the faster clock.
    SimulatedStageClock fastClock{50.0};
    SimulatedStage stage;
    CSerialLink link;
    HintRecorder view;
};

using ThreeDAcquisitionOnDriver = ThreeDAcquisition;

TEST_P(ThreeDAcquisitionOnDriver, TakesEveryAzimuthWhileTheStageStepsAndComputesTheResults)
{
    struct Case {
        WORD n;
        int stepCommand;
    };
    for (const Case& c : {Case{10, 540}, Case{50, 380}}) {
        ASSERT_TRUE(doc.SetAzimuthScanCount(c.n));
        // Marked again after the count is set, so that nothing this call does to axis 0 can
        // disturb the comparison.
        MarkAxis0();
        // Zeroed in each round, so that the check for a positive total power cannot pass on the
        // value of the round before.
        doc.m_settings.totalPower = 0.0f;
        std::vector<std::vector<float>> expected;
        std::vector<HWND> seen;
        std::vector<int> positions;
        bool onlyTheBoxTakesInput = true;
        {
            // Each scan gets a beam of its own, so that each must land in its own place.
            ProgressWatcher watcher(doc, [&](CAcqProgressDlg& box, int position) {
                onlyTheBoxTakesInput = onlyTheBoxTakesInput && QApplication::activeModalWidget() == static_cast<QWidget*>(box.Widget());
                positions.push_back(position);
                // At position k scan k is done and the next has not started, so the beam still has
                // the scale of scan k. At position 3 the expected profile is taken with 20 + 2 * 3
                // = 26, and then the scale goes to 28 for scan 4.
                expected.push_back(ExpectedProfile(CardScan(), doc.m_settings.smoothing));
                card_->SetBeamScale(20.0 + 2.0 * (position + 1));
            });
            // The stage's log keeps growing over both rounds; remembering its length cuts out the
            // commands of this one.
            const std::size_t before = stage.Received().size();
            doc.OnAcquire3D();
            // Ten azimuth steps join eleven scans, so a count of 10 gives one 600, ten step
            // commands and the three closing ones.
            EXPECT_EQ(StageCommands(stage.Received().substr(before)),
                      Joined({{600}, Repeated(c.stepCommand, c.n), {200, 200, 1220}}));
            seen = watcher.boxes;
        }
        // The callback after the last scan has raised the scale once more; the next round must
        // start from 20 again, as its first expected profile does.
        card_->SetBeamScale(20.0);
        ASSERT_EQ(positions.size(), c.n + 1u);
        EXPECT_TRUE(onlyTheBoxTakesInput) << "no command may reach the document between the scans";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (int k = 0; k <= c.n; ++k) {
            EXPECT_EQ(positions[k], k);
            // The set holds one whole scan after the other, so point i of scan k is at k *
            // kProfilePoints + i. Every ninth point is enough to show a scan in the wrong place.
            for (int i = 0; i < CBrimlow32Doc::kProfilePoints; i += 9) {
                ASSERT_NEAR(doc.m_3dSet[k * CBrimlow32Doc::kProfilePoints + i], expected[k][i], 1e-3) << k << " " << i;
            }
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(IsWindow(seen[0]));
        ExpectAxis0AndModeBack();
        EXPECT_EQ(doc.m_settings.has3DData, 1u);
        EXPECT_EQ(doc.m_settings.gain3D, doc.m_settings.gain);
        // A round beam on the optical axis, with its power taken as the total.
        float theta = 1.0f;
        // theta starts at 1, outside the tolerance, so a call that wrote nothing would fail. phi
        // is not checked because the azimuth of a beam on the optical axis is undetermined.
        float phi = 0.0f;
        doc.GetCentroidAngles(&theta, &phi);
        EXPECT_NEAR(theta, 0.0f, 0.1f);
        EXPECT_GT(doc.m_settings.totalPower, 0.0f);
        EXPECT_EQ(doc.m_settings.totalPower, doc.GetPowerInCone()[CBrimlow32Doc::kPowerInConePoints - 1]);
        EXPECT_EQ(view.hints.back(), MAKELONG(UM_3D_DATA_CHANGED, 1));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(ThreeDAcquisitionOnDriver, MfdModeTakesEveryAzimuthFromTheWorkerAfterAGainPass)
{
    doc.m_settings.mfdMode = 1;
    ASSERT_TRUE(doc.SetAzimuthScanCount(10));
    MarkAxis0();
    // A start value that the gain pass has to change; the check further down relies on it being
    // different afterwards.
    doc.m_settings.gain = 60;
    std::vector<HWND> seen;
    {
        // The callback does nothing: the watcher is here only to collect the box handles.
        ProgressWatcher watcher(doc, [](CAcqProgressDlg&, int) {});
        const std::size_t before = stage.Received().size();
        doc.OnAcquire3D();
        const std::vector<int> commands = StageCommands(stage.Received().substr(before));
        // The gain pass and the scans each turn the stage through the ten steps.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), 540), 20);
        EXPECT_EQ(commands.front(), 600);
        seen = watcher.boxes;
    }
    EXPECT_FALSE(doc.HasAcqThread());
    // The gain pass put the peak just below saturation, and every scan is the worker's merge.
    EXPECT_NE(doc.m_settings.gain, 60u);
    EXPECT_EQ(doc.m_settings.gain3D, doc.m_settings.gain);
    for (int k = 0; k <= 10; ++k) {
        const float* scan = doc.m_3dSet.get() + k * CBrimlow32Doc::kProfilePoints;
        EXPECT_GT(*std::max_element(scan, scan + CBrimlow32Doc::kProfilePoints), 200.0f) << k;
    }
    ASSERT_EQ(seen.size(), 1u);
    ExpectAxis0AndModeBack();
    EXPECT_EQ(doc.m_settings.has3DData, 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(ThreeDAcquisitionOnDriver, CancelZeroesTheSetAndRestoresTheProfile)
{
    // Ten steps make eleven scans. The set is filled with 3 so that zeroing can be told from a set
    // that was never touched.
    std::fill(doc.m_3dSet.get(), doc.m_3dSet.get() + 11 * CBrimlow32Doc::kProfilePoints, 3.0f);
    doc.m_settings.has3DData = 1;
    ProgressWatcher watcher(doc, [](CAcqProgressDlg& box, int position) {
        if (position == 5) {
            box.GetDlgItem(IDC_CANCEL_ACQUISITION)->Click();
        }
    });
    doc.OnAcquire3D();
    // The click at position 5 still lets the sixth step go out; then the stage gets 600 again and
    // none of the closing commands of a complete set.
    EXPECT_EQ(StageCommands(stage.Received()), Joined({{600}, Repeated(540, 6), {600}}));
    for (int i = 0; i < 11 * CBrimlow32Doc::kProfilePoints; ++i) {
        ASSERT_EQ(doc.m_3dSet[i], 0.0f) << i;
    }
    EXPECT_EQ(doc.m_settings.has3DData, 0u);
    ExpectAxis0AndModeBack();
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_FALSE(IsWindow(watcher.boxes[0]));
    EXPECT_TRUE(view.hints.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(ThreeDAcquisitionOnDriver, AScanThatCannotBeReadAbortsTheSetInsteadOfRepeatingTheLastOne)
{
    std::fill(doc.m_3dSet.get(), doc.m_3dSet.get() + 11 * CBrimlow32Doc::kProfilePoints, 3.0f);
    doc.m_settings.has3DData = 1;
    const WORD pointsBefore = doc.m_pointCount[0];
    ProgressWatcher watcher(doc, [this](CAcqProgressDlg&, int position) {
        if (position == 4) {
            // Scans 0 to 4 are already stored by now. They too must be zero in the end, so a
            // partly measured set never remains.
            card_->SetFirstReadyArm(SimulatedCard::kNever);
        }
    });
    doc.OnAcquire3D();
    for (int i = 0; i < 11 * CBrimlow32Doc::kProfilePoints; ++i) {
        ASSERT_EQ(doc.m_3dSet[i], 0.0f) << i;
    }
    EXPECT_EQ(doc.m_settings.has3DData, 0u);
    EXPECT_EQ(doc.m_pointCount[0], pointsBefore);
    ExpectAxis0AndModeBack();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Couldn't acquire data");
    EXPECT_EQ(StageCommands(stage.Received()).back(), 600) << "the stage goes back to its start";
    EXPECT_TRUE(view.hints.empty());
}

TEST_P(ThreeDAcquisitionOnDriver, ABadStageStatusAsksWhetherToTakeTheSetAgain)
{
    stage.SetStatusReply("B 2\r");
    // Only the first answer is used if all goes well. Should a second box appear, IDCANCEL ends
    // the retries instead of letting the test run on.
    boxes.answers = {IDRETRY, IDCANCEL};
    // The second set finds the stage sound again.
    boxes.whileOpen = [&] { stage.SetStatusReply("B 0\r"); };
    int positionsSeen = 0;
    ProgressWatcher watcher(doc, [&](CAcqProgressDlg&, int) { ++positionsSeen; });
    doc.OnAcquire3D();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind("System diagnostics have determined an error in the motion control system.\n"
                                        "Data may be corrupted. Click the Retry button to take another data set.\n",
                                        0),
              0u);
    EXPECT_EQ(boxes.shown[0].caption, "Motion Control Position Failure");
    EXPECT_EQ(boxes.shown[0].style, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
    // The leading 600 is left out here because it stands before each of the two sets in the
    // comparison.
    const std::vector<int> oneSet = Joined({Repeated(540, 10), {200, 200, 1220}});
    EXPECT_EQ(StageCommands(stage.Received()), Joined({{600}, oneSet, {600}, oneSet}));
    // The second set has a progress box of its own, and neither outlives its set.
    ASSERT_EQ(watcher.boxes.size(), 2u);
    EXPECT_FALSE(IsWindow(watcher.boxes[0]));
    EXPECT_FALSE(IsWindow(watcher.boxes[1]));
    // Eleven positions for each of the two boxes, 0 to 10.
    EXPECT_EQ(positionsSeen, 22);
    ExpectAxis0AndModeBack();
    EXPECT_EQ(doc.m_settings.has3DData, 1u);
}

TEST_P(ThreeDAcquisitionOnDriver, SaturationAndMissingSignalAreReported)
{
    struct Case {
        double beamScale;
        DWORD smoothing;
        const char* text;
        const char* caption;
        DWORD has3DData;
    };
    const Case cases[] = {
        {400.0, 1, "Signal is saturated!\nPlease repeat the 3D measurement with a lower signal gain.", "Tessarine Viewer", 1},
        // Without a beam, a mean over five points takes the card's dark pattern away entirely.
        {0.0, 5, "Signal level is too low. Increase signal gain.", "Tessarine Viewer", 0},
    };
    // The order matters: the saturated set is kept and leaves has3DData at 1, so the second case
    // shows that a set without signal takes the flag back to 0.
    for (const Case& c : cases) {
        card_->SetBeamScale(c.beamScale);
        doc.m_settings.smoothing = c.smoothing;
        boxes.shown.clear();
        doc.OnAcquire3D();
        ASSERT_FALSE(boxes.shown.empty()) << c.beamScale;
        // Only the last box is compared, so other messages may come before it.
        EXPECT_EQ(boxes.shown.back().text, c.text);
        EXPECT_EQ(boxes.shown.back().caption, c.caption);
        EXPECT_EQ(doc.m_settings.has3DData, c.has3DData);
        ExpectAxis0AndModeBack();
    }
}

// A cross section through a direction at 90 degrees holds more points than a profile; the
// acquisition leaves the mode first, and the export afterwards reads only what its tables hold.
TEST_P(ThreeDAcquisitionOnDriver, AcquiringAfterALongCrossSectionLeavesItWholeAndExportsCleanly)
{
    document_test::FillBeamSet(doc, 10, farfield_test::MakeEllipticalBeam(0.0, 0.0, 0.4, 0.1, 0.06));
    ASSERT_TRUE(doc.Compute3DCentroid());
    doc.m_settings.has3DData = 1;
    // The marks go on before the sections are made, so axis 0 can show them at the end only if
    // leaving the mode brings the earlier profile back.
    MarkAxis0();
    doc.SetCrossSectionReference(2);
    doc.SetUserDirection(90.0f, 0.0f);
    ASSERT_TRUE(ExecuteCommand(doc, ID_CROSS_SECTIONS));
    // Without a section longer than a profile, the test would prove nothing about the tables.
    ASSERT_GT(doc.GetPointCount(1), CBrimlow32Doc::kProfilePoints);

    doc.OnAcquire3D();
    EXPECT_EQ(doc.m_crossSectionMode, 0u);
    EXPECT_EQ(doc.GetCrossSectionsDialog(), nullptr);
    ExpectAxis0AndModeBack();
    for (WORD axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(doc.GetPointCount(axis), CBrimlow32Doc::kProfilePoints);
    }
    EXPECT_TRUE(doc.ExportAscii((configFolder_.Path() + "/after.asc").c_str()));
}

// The TEST_P bodies run only through this instantiation, here once with the card reached through
// the driver.
INSTANTIATE_TEST_SUITE_P(Driver, ThreeDAcquisitionOnDriver, ::testing::Values(CardPathKind::Driver), PathName);

} // namespace

TEST(ThreeDAcquisitionWithoutCard, NeedsTheCard)
{
    InstallStringTable();
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    CBrimlow32Doc doc;
    doc.OnAcquire3D();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Data Acquisition Error");
    // The refusal leaves no trace: the scan mode is 0 and no progress box was left behind.
    EXPECT_EQ(doc.m_settings.scanMode, 0u);
    EXPECT_EQ(doc.m_progressDlg, nullptr);
}
