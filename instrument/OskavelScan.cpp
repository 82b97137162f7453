/*
 * Runs the acquisition cycle: arm the card, poll until a scan is ready, then copy its samples to
 * the caller. Card access goes through PathOf, so the cycle itself does not depend on the card
 * interface. The context's armed flag is set by a successful arm and cleared when a poll finds the
 * scan ready or a wait runs out; the fine and gain setters do nothing while it is set.
 */
#include "instrument/CardPath.h"
#include "instrument/InstrumentContext.h"
#include "instrument/MillisecondClock.h"
#include "instrument/Oskavel.h"

#include <algorithm>
#include <array>

namespace {

constexpr DWORD kReadyWait = 400;
constexpr int kCaptureAttempts = 11;
constexpr int kMostBufferPoints = 8192;

enum class WaitResult { Ready, NotReady, RequestFailed };

// One poll of the card; a ready scan is no longer armed.
PathResult Poll(InstrumentContext& context, int& ready)
{
    ready = 0;
    const PathResult result = PathOf(context).PollReady(context, ready);
    if (result != PathResult::Done) {
        // Zeroed again so that the caller sees 0 whatever the path stored before it failed.
        ready = 0;
        return result;
    }
    if (ready != 0) {
        context.armed = 0;
    }
    return result;
}

// Polls until the scan is ready or 400 ms have passed; the first poll always happens. Time is
// compared as elapsed milliseconds, so a clock that wraps meanwhile does not cut the wait short.
WaitResult WaitReady(InstrumentContext& context)
{
    const DWORD start = GetMilliseconds(context);
    int ready = 0;
    do {
        if (Poll(context, ready) != PathResult::Done) {
            context.lastError = kInstrumentRequestFailed;
            return WaitResult::RequestFailed;
        }
    } while (ready == 0 && GetMilliseconds(context) - start <= kReadyWait);
    // Cleared after a timeout too, so that settings are accepted again.
    context.armed = 0;
    if (ready == 0) {
        return WaitResult::NotReady;
    }
    context.lastError = kInstrumentSuccess;
    return WaitResult::Ready;
}

// The second wait gives a slow scan another 400 ms without arming again.
bool TriggerAndWait(InstrumentContext& context)
{
    Oskavel_TriggerData(&context);
    return WaitReady(context) == WaitResult::Ready || WaitReady(context) == WaitResult::Ready;
}

int Fail(InstrumentContext& context, int status)
{
    context.lastError = status;
    return 0;
}

// The scan must still poll as ready here even when the caller has already waited for it.
int ReadScan(InstrumentContext& context, unsigned short* samples, int count)
{
    switch (WaitReady(context)) {
    case WaitResult::RequestFailed:
        return 0;
    case WaitResult::NotReady:
        return Fail(context, kInstrumentNoScanReady);
    case WaitResult::Ready:
        break;
    }
    // With 4096 buffer points, a request for 10000 samples copies 4096.
    const int copied = std::min(count, context.bufferPoints);
    int ready = 0;
    if (Poll(context, ready) != PathResult::Done) {
        return Fail(context, kInstrumentRequestFailed);
    }
    if (ready == 0) {
        return Fail(context, kInstrumentNoScanReady);
    }
    // Sized for the largest bufferPoints that card setup stores. Reading here first keeps the
    // caller's buffer untouched if the read fails.
    std::array<unsigned short, kMostBufferPoints> buffer{};
    if (PathOf(context).ReadSamples(context, buffer.data()) != PathResult::Done) {
        return Fail(context, kInstrumentRequestFailed);
    }
    std::copy_n(buffer.begin(), copied, samples);
    context.lastError = kInstrumentSuccess;
    return copied;
}

bool IsUsableBuffer(const unsigned short* samples, int count)
{
    return samples != nullptr && count > 0;
}

} // namespace

void Oskavel_TriggerData(InstrumentContext* context)
{
    if (context == nullptr) {
        return;
    }
    if (PathOf(*context).Arm(*context) != PathResult::Done) {
        context->lastError = kInstrumentRequestFailed;
        return;
    }
    context->lastError = kInstrumentSuccess;
    context->armed = 1;
}

int Oskavel_IsScanReady(InstrumentContext* context)
{
    if (context == nullptr) {
        return 0;
    }
    int ready = 0;
    if (Poll(*context, ready) != PathResult::Done) {
        return Fail(*context, kInstrumentRequestFailed);
    }
    context->lastError = kInstrumentSuccess;
    return ready;
}

// Reports the stored flag without asking the card, so it stays 1 until a poll or wait clears it.
int Oskavel_DaqInProgress(InstrumentContext* context)
{
    return context == nullptr ? 0 : context->armed;
}

int Oskavel_ReadData(InstrumentContext* context, unsigned short* samples, int count)
{
    if (context == nullptr || !IsUsableBuffer(samples, count)) {
        return 0;
    }
    return ReadScan(*context, samples, count);
}

int Oskavel_CapReadData(InstrumentContext* context, unsigned short* samples, int count)
{
    if (context == nullptr) {
        return kInstrumentNullContext;
    }
    if (!IsUsableBuffer(samples, count)) {
        return 0;
    }
    // Two waits of 400 ms in each of 11 attempts make about 8.8 seconds before giving up.
    for (int attempt = 0; attempt < kCaptureAttempts; ++attempt) {
        if (TriggerAndWait(*context)) {
            return ReadScan(*context, samples, count);
        }
    }
    context->lastError = kInstrumentNoScanReady;
    return kInstrumentNoScanReady;
}
