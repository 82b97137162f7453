/*
 * Controls the worker thread that scans in passes, and takes over its results. StartAcqThread
 * fills the shared block and creates the thread if there is none; SignalWorkerPass starts each
 * pass under a new number. The end of a pass is either awaited in WaitWorkerPass or handled by
 * OnThreadScanDone, which copies the profiles and then signals the next pass or stops the worker.
 * While m_passRunning is set, StartAcqThread leaves the block alone.
 */
#include "document/BrimlowDoc.h"

#include "document/AcqThread.h"
#include "document/UpdateCode.h"
#include "mfc/CWaitCursor.h"
#include "win32/WorkerThread.h"

#include <algorithm>

namespace {
// How long 3D acquisition waits for one pass of the worker.
constexpr DWORD kPassTimeoutMs = 30000;
} // namespace

void CBrimlow32Doc::StartAcqThread()
{
    // The worker reads the block while a pass runs: that pass goes on as it was started.
    if (m_passRunning) {
        return;
    }
    AcqThreadParams& block = m_threadParams;
    block.mainWnd = m_hMainWnd;
    block.instrument = m_instrument;
    block.stageLink = m_stageLink != nullptr ? *m_stageLink : CSerialLink();
    block.headFlag = static_cast<int>(m_settings.headFlag);
    block.headClass = m_settings.headClass;
    block.currentAxis = m_selectedAxis;
    block.scanMode = static_cast<int>(m_settings.scanMode);
    block.phi = m_settings.phi;
    block.gain = static_cast<std::uint16_t>(m_settings.gain);
    block.profile[0] = m_threadProfile[0].get();
    block.profile[1] = m_threadProfile[1].get();
    block.saturated = 0;
    if (!m_acqThread) {
        block.events.stop.Reset();
        block.events.ended.Reset();
        m_acqThread = std::make_unique<WorkerThread>([&block] { AcqThreadProc(&block); });
    }
    m_acqThread->SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
    SignalWorkerPass();
}

void CBrimlow32Doc::SignalWorkerPass()
{
    // A pass-done nobody waited for must not answer the wait for this pass.
    m_threadParams.events.passDone.Reset();
    m_threadParams.pass = ++m_threadPass;
    m_passRunning = true;
    m_threadParams.events.start.Set();
}

bool CBrimlow32Doc::RunWorkerPass()
{
    SignalWorkerPass();
    return WaitWorkerPass();
}

// On a timeout m_passRunning stays set, since the worker may still be using the block;
// EndAcqThread clears it once the thread has ended.
bool CBrimlow32Doc::WaitWorkerPass()
{
    if (m_threadParams.events.passDone.Wait(kPassTimeoutMs) != WaitResult::Signaled) {
        return false;
    }
    m_passRunning = false;
    return true;
}

void CBrimlow32Doc::EndAcqThread()
{
    if (!m_acqThread) {
        return;
    }
    // The stop event is set before start, so that a worker woken by start finds stop already set.
    m_threadParams.events.stop.Set();
    m_threadParams.events.start.Set();
    m_threadParams.events.ended.Wait(INFINITE);
    m_acqThread->Join();
    m_acqThread.reset();
    m_passRunning = false;
    // A message of the last pass still queued now finds no pass of its number.
    ++m_threadPass;
}

void CBrimlow32Doc::StopAcqThread()
{
    if (!m_acqThread) {
        return;
    }
    const CWaitCursor wait;
    EndAcqThread();
    // The axis in the worker's block is taken over first, so that SelectAxis compares axis 0 with
    // that one.
    m_selectedAxis = m_threadParams.currentAxis;
    m_acquiringAxis = m_threadParams.currentAxis;
    SelectAxis(0);
}

void CBrimlow32Doc::OnThreadScanDone(WPARAM pass)
{
    // A pass already answered in WaitWorkerPass has left m_passRunning clear, and one from before
    // a restart carries an old number; both are dropped here.
    if (!m_acqThread || !m_passRunning || pass != m_threadPass) {
        return;
    }
    m_passRunning = false;
    SetGain(m_threadParams.gain);
    m_saturated = m_threadParams.saturated;
    const int axes = m_threadParams.scanMode == static_cast<int>(kScanModePerpendicular) ? 2 : 1;
    for (int axis = 0; axis < axes; ++axis) {
        std::copy(m_threadProfile[axis].get(), m_threadProfile[axis].get() + kProfilePoints, m_profile[axis].get());
        FindAxisPeak(static_cast<WORD>(axis));
    }
    UpdateAllViews(nullptr, MAKELONG(UM_NEW_SCAN, 0));
    if (m_measurementRequested) {
        StopAcqThread();
        m_measurementDone = 1;
        m_measurementRequested = 0;
    } else {
        // Signalled only after the profiles are copied, because the next pass may overwrite them.
        SignalWorkerPass();
    }
}
