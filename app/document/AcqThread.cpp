/*
 * Runs the acquisition worker, which sleeps until started, measures, leaves profiles and gain in
 * the shared block and signals back. An ordinary pass searches the gain first, then scans one axis
 * or, in perpendicular mode, both at that gain; a 3D pass only scans, at the gain already in the
 * block. Each scan averages repeated reads at every gain step and merges the steps into one
 * profile.
 */
#include "document/AcqThread.h"

#include "document/MultiGainScan.h"
#include "document/ScanSettings.h"
#include "document/UpdateCode.h"
#include "instrument/Oskavel.h"
#include "mfc/CWnd.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Stage codes of the axis switch.
constexpr int kStageAxisPositive = 500;
constexpr int kStageAxisNegative = 520;

// Sets ended however the procedure leaves.
class EndedOnExit {
public:
    explicit EndedOnExit(Event& ended) : ended_(ended) {}
    ~EndedOnExit() { ended_.Set(); }
    EndedOnExit(const EndedOnExit&) = delete;
    EndedOnExit& operator=(const EndedOnExit&) = delete;

private:
    Event& ended_;
};

void RunPass(AcqThreadParams& block)
{
    ThreadAutoGain(block);
    ThreadSelectAxis(block, 0);
    ThreadMultiGainScan(block, 0);
    if (block.scanMode == static_cast<int>(kScanModePerpendicular)) {
        ThreadSelectAxis(block, 1);
        ThreadMultiGainScan(block, 1);
    }
}

} // namespace

DWORD AcqThreadProc(AcqThreadParams* block)
{
    AcqThreadEvents& events = block->events;
    const EndedOnExit endedOnExit(events.ended);
    for (;;) {
        events.start.Wait(INFINITE);
        // Stop is looked at only after start wakes the thread, so ending it takes stop first and
        // then start; a pass already running finishes.
        if (events.stop.Wait(0) == WaitResult::Signaled) {
            ThreadSelectAxis(*block, 0);
            return 0;
        }
        // Copied before the work because once passDone is set the other thread may write the next
        // pass's number, and the message must carry this one's.
        const WPARAM pass = block->pass;
        if (block->scanMode == static_cast<int>(kScanModeMeasuring3D)) {
            // No gain search, axis switch or message here: passDone alone reports the scan.
            ThreadMultiGainScan(*block, 0);
            events.passDone.Set();
            continue;
        }
        RunPass(*block);
        events.passDone.Set();
        ::PostMessage(block->mainWnd, UM_THREAD_SCAN_DONE, pass, 0);
    }
}

void ThreadSelectAxis(AcqThreadParams& block, std::uint16_t axis)
{
    const bool perpendicular = block.scanMode == static_cast<int>(kScanModePerpendicular);
    if (perpendicular && axis == block.currentAxis) {
        return;
    }
    if (perpendicular) {
        // The sign of phi decides which command belongs to which axis: with phi 45, axis 0 sends
        // 500 and axis 1 sends 520; with phi 0 or below they swap.
        const bool first = (axis == 0) == (block.phi > 0.0f);
        const int code = first ? kStageAxisPositive : kStageAxisNegative;
        CSerialLink link = block.stageLink;
        link.SetSpeed(block.headFlag, code);
        link.SendCommand(code);
    }
    block.currentAxis = axis;
}

int ThreadReadPeak(AcqThreadParams& block, int gain)
{
    std::array<unsigned short, MultiGainScan::kSamples> samples{};
    Oskavel_SetSignalGain(block.instrument, static_cast<unsigned short>(gain));
    const int n = std::min(Oskavel_CapReadData(block.instrument, samples.data(), MultiGainScan::kSamples),
                           MultiGainScan::kSamples);
    // A failed or empty read counts as peak 0, so the gain search sees no signal.
    if (n <= 0) {
        return 0;
    }
    return *std::max_element(samples.begin(), samples.begin() + n);
}

int ThreadFindGain(AcqThreadParams& block, std::uint16_t* gain)
{
    const int upper = MultiGainScan::GainLimit(block.headClass);
    if (upper == 0) {
        return MultiGainScan::kUnknownHeadClass;
    }
    return MultiGainScan::FindGain(upper, [&block](int g) { return ThreadReadPeak(block, g); }, gain);
}

int ThreadAutoGain(AcqThreadParams& block)
{
    ThreadSelectAxis(block, 0);
    std::uint16_t g0 = block.gain;
    const int r0 = ThreadFindGain(block, &g0);
    block.gain = g0;
    // Failure on axis 0 skips axis 1, with the gain from the first search already in the block.
    if (r0 != MultiGainScan::kGainFound) {
        return r0;
    }
    if (block.scanMode != static_cast<int>(kScanModePerpendicular)) {
        return r0;
    }
    ThreadSelectAxis(block, 1);
    std::uint16_t g1 = block.gain;
    const int r1 = ThreadFindGain(block, &g1);
    ThreadSelectAxis(block, 0);
    // Both axes are scanned at one gain: the lower one, so that neither saturates.
    block.gain = std::min(g0, g1);
    return r1;
}

bool ThreadAverageScan(AcqThreadParams& block, float* profile, int n, float* peak, bool* saturated)
{
    std::vector<std::int64_t> sums(MultiGainScan::kSamples, 0);
    std::array<unsigned short, MultiGainScan::kSamples> samples{};
    for (int i = 0; i < n; ++i) {
        // A short read spoils the whole average: the caller gets false, with profile, peak and
        // saturated untouched.
        if (Oskavel_CapReadData(block.instrument, samples.data(), MultiGainScan::kSamples) < MultiGainScan::kSamples) {
            return false;
        }
        std::transform(sums.begin(), sums.end(), samples.begin(), sums.begin(),
                       [](std::int64_t sum, unsigned short sample) { return sum + sample; });
    }
    const MultiGainScan::AveragedProfile averaged = MultiGainScan::ProfileFromSums(sums.data(), n, profile);
    *peak = averaged.peak;
    *saturated = averaged.saturated;
    return true;
}

// Leaves the block's profile as it was when the head class is unknown or a read fails, since the
// merge comes only after every step has succeeded.
void ThreadMultiGainScan(AcqThreadParams& block, std::uint16_t axis)
{
    const int limit = MultiGainScan::GainLimit(block.headClass);
    if (limit == 0) {
        return;
    }
    std::vector<std::vector<float>> steps;
    float lastPeak = 0.0f;
    for (const int g : MultiGainScan::StepGains(block.gain, limit)) {
        Oskavel_SetSignalGain(block.instrument, static_cast<unsigned short>(g));
        steps.emplace_back(MultiGainScan::kPoints);
        bool saturated = false;
        if (!ThreadAverageScan(block, steps.back().data(), MultiGainScan::RepeatsForGain(g), &lastPeak, &saturated)) {
            return;
        }
        // Only the first gain step sets the flag; later steps and other scan modes leave it alone.
        if (steps.size() == 1 && block.scanMode == static_cast<int>(kScanModeMeasuring3D)) {
            block.saturated = saturated ? 1 : 0;
        }
    }
    std::vector<const float*> stepData;
    for (const auto& step : steps) {
        stepData.push_back(step.data());
    }
    MultiGainScan::MergeSteps(stepData.data(), static_cast<int>(steps.size()), lastPeak, block.profile[axis]);
}
