/*
 * Acquires scans from the card in two ways. DoDataAcquisition, called by polling, steps through
 * idle, arm and read: it notes which collectors are due, triggers a scan and, once enough scans
 * are averaged, processes them and posts UM_NEW_SCAN to the owners. AcquireScans captures and
 * processes within one call and sets m_synchronous meanwhile, which keeps the polled path off the
 * card. Both share the raw and accumulator buffers and m_repeatCount, which counts from 1 and
 * returns to 1 after an average.
 */
#include "document/BrimlowDoc.h"

#include "document/CSerialLink.h"
#include "document/Collector.h"
#include "document/UpdateCode.h"
#include "instrument/Oskavel.h"
#include "mfc/CWnd.h"
#include "services/MessageBoxService.h"
#include "win32/Clock.h"

#include <algorithm>
#include <functional>

namespace {

enum AcquisitionState : WORD { kIdle = 0, kArm = 1, kWaitAndRead = 2 };

constexpr DWORD kResetWaitMs = 2000;
// Stage positions of the two axes when phi is positive; swapped otherwise.
constexpr int kFirstAxisPosition = 500;
constexpr int kSecondAxisPosition = 520;

} // namespace

void CBrimlow32Doc::DoDataAcquisition()
{
    if (m_busy) {
        return;
    }
    m_busy = TRUE;
    // A worker pass drives the card on its own.
    if (!m_cardPresent || m_synchronous || HasAcqThread()) {
        m_busy = FALSE;
        return;
    }
    SetModifiedFlag();
    bool goOn = true;
    // A step returns false to wait for the next poll and true to go straight on. m_state survives
    // between calls, so a scan triggered in one call is read in a later one.
    while (m_busy && goOn) {
        switch (m_state) {
        case kIdle:
            goOn = AcquisitionIdleStep();
            break;
        case kArm:
            goOn = AcquisitionArmStep();
            break;
        default:
            goOn = AcquisitionReadStep();
            break;
        }
    }
    m_busy = FALSE;
}

bool CBrimlow32Doc::AcquisitionIdleStep()
{
    if (m_suspendCount > 0) {
        return false;
    }
    const DWORD now = timeGetTime();
    m_lastDueCheck = now;
    for (int i = 0; i < m_collectorCount; ++i) {
        CCollector* collector = m_collectors[i].get();
        if (collector == nullptr || !collector->IsDue(now)) {
            continue;
        }
        if (m_dueCount == kCollectorSlots) {
            break;
        }
        m_dueOwners[i] = collector->owner;
        m_dueCount = std::min<DWORD>(m_dueCount + 1, m_collectorCount);
        m_state = kArm;
    }
    if (m_state != kArm) {
        return false;
    }
    m_acquiringAxis = 0;
    SelectAxis(0);
    return true;
}

bool CBrimlow32Doc::AcquisitionArmStep()
{
    if (m_acquiringAxis == m_selectedAxis) {
        m_rawCount[m_acquiringAxis] = 0;
        Oskavel_TriggerData(m_instrument);
        m_state = kWaitAndRead;
        return false;
    }
    ShowMessageBox("Aperture changed during data acquisition!", "DoDataAcquisition", MB_ICONEXCLAMATION);
    m_state = kIdle;
    return false;
}

bool CBrimlow32Doc::AcquisitionReadStep()
{
    if (!Oskavel_IsScanReady(m_instrument)) {
        return false;
    }
    const WORD axis = m_acquiringAxis;
    TakeRawSamples(axis, Oskavel_ReadData(m_instrument, m_rawSamples.get(), kRawSamples));
    m_state = kIdle;
    // With collection suspended or nobody due, the scan just read is dropped without being
    // averaged or handed out.
    if (m_suspendCount > 0 || m_dueCount == 0) {
        return true;
    }
    AverageScan(axis);
    // With averages = 4, the scans counted 1, 2 and 3 lead back to arm, and the fourth goes on to
    // processing.
    if (m_repeatCount < m_settings.averages) {
        ++m_repeatCount;
        m_state = kArm;
        return false;
    }
    // Perpendicular mode needs both axes before processing, so axis 0 is followed by a full round
    // on axis 1. The state is set after SelectAxis, because the ResetDaq in there may have put it
    // to idle.
    if (m_settings.scanMode == kScanModePerpendicular && axis == 0) {
        m_acquiringAxis = 1;
        SelectAxis(1);
        m_state = kArm;
        m_repeatCount = 1;
        return true;
    }
    m_repeatCount = 1;
    SmoothScans();
    ProcessScans();
    HandOutScan();
    return true;
}

void CBrimlow32Doc::HandOutScan()
{
    if (m_rateStart == 0) {
        m_rateStart = m_lastDueCheck;
        m_rateCount = 1;
    } else {
        ++m_rateCount;
    }
    const WPARAM wParam = m_settings.scanMode == kScanModePerpendicular ? 3 : m_acquiringAxis + 1;
    for (int i = 0; i < kCollectorSlots; ++i) {
        CCollector* collector = m_collectors[i].get();
        if (m_dueOwners[i] != nullptr && collector != nullptr && collector->IsActive()) {
            collector->CountDown();
            ::PostMessage(m_dueOwners[i]->GetSafeHwnd(), UM_NEW_SCAN, wParam, 0);
            m_repeatCount = 1;
        }
        m_dueOwners[i] = nullptr;
    }
    m_dueCount = 0;
}

LRESULT CBrimlow32Doc::PollAcquisition(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The event loop offers no look at its queue; the step itself ends at once when nothing is due.
    DoDataAcquisition();
    return 0;
}

void CBrimlow32Doc::ResetDaq()
{
    if (!Oskavel_DaqInProgress(m_instrument)) {
        return;
    }
    // A running scan gets up to two seconds to finish before the card is initialised anew. The
    // unsigned subtraction keeps the limit right even when the tick count wraps.
    const DWORD start = timeGetTime();
    bool ready = false;
    do {
        ready = Oskavel_IsScanReady(m_instrument) != 0;
    } while (!ready && timeGetTime() - start < kResetWaitMs);
    if (!ready) {
        Oskavel_InitCard(m_instrument, static_cast<int>(m_boardPort));
    }
    m_acquiringAxis = m_selectedAxis;
    m_busy = FALSE;
    m_state = kIdle;
}

void CBrimlow32Doc::SelectAxis(WORD axis)
{
    if (m_settings.scanMode == kScanModePerpendicular && m_selectedAxis == axis) {
        return;
    }
    m_selectedAxis = axis;
    m_acquiringAxis = axis;
    m_state = kArm;
    m_repeatCount = 1;
    ResetDaq();
    if (m_settings.scanMode != kScanModePerpendicular || m_stageLink == nullptr) {
        return;
    }
    // The first position goes to axis 0 with phi above 0 and to axis 1 with phi at or below 0: at
    // phi = -30, axis 0 moves to 520 and axis 1 to 500.
    const bool firstAxisFirst = (axis == 0) == (m_settings.phi > 0.0f);
    const int position = firstAxisFirst ? kFirstAxisPosition : kSecondAxisPosition;
    CSerialLink link = *m_stageLink;
    link.SetSpeed(m_settings.headFlag, position);
    link.SendCommand(position);
}

void CBrimlow32Doc::TakeRawSamples(WORD axis, int delivered)
{
    std::copy(m_rawSamples.get(), m_rawSamples.get() + kRawSamples, m_rawScan[axis].get());
    // The whole buffer is copied, but only this count says how much of it is valid. A negative
    // result becomes 0, which AverageScan treats as a failed scan.
    m_rawCount[axis] = static_cast<WORD>(std::clamp(delivered, 0, kRawSamples));
}

int CBrimlow32Doc::CaptureScan(WORD axis)
{
    if (axis >= 2) {
        return -1;
    }
    if (axis != m_selectedAxis) {
        ResetDaq();
    }
    const int delivered = Oskavel_CapReadData(m_instrument, m_rawSamples.get(), kRawSamples);
    TakeRawSamples(axis, delivered);
    return delivered;
}

int CBrimlow32Doc::AcquireScans()
{
    m_synchronous = TRUE;
    const WORD selected = m_selectedAxis;
    // During a 3D acquisition SelectAxis is skipped, so the repeat count must still be 1 from the
    // last SelectAxis or CaptureAverage.
    if (m_settings.scanMode != kScanModeMeasuring3D) {
        SelectAxis(selected);
    }
    CaptureAverage(selected);
    if (m_settings.scanMode == kScanModePerpendicular) {
        const WORD other = selected == 0 ? 1 : 0;
        SelectAxis(other);
        CaptureAverage(other);
        SelectAxis(selected);
    }
    SmoothScans();
    const int result = ProcessScans();
    m_synchronous = FALSE;
    return result;
}

void CBrimlow32Doc::CaptureAverage(WORD axis)
{
    // The body runs at least once, so an averages setting of 0 or 1 takes a single scan.
    do {
        CaptureScan(axis);
        AverageScan(axis);
        ++m_repeatCount;
    } while (m_repeatCount <= m_settings.averages);
    m_repeatCount = 1;
}

// Adds the current scan to the sums and, on the last one, writes the mean back to m_rawScan. The
// first scan overwrites the sums, so they need no clearing. One empty scan spoils the whole
// average, because the divisor is fixed: three scans divided by 4 would show only three quarters
// of the signal.
void CBrimlow32Doc::AverageScan(WORD axis)
{
    const DWORD averages = m_settings.averages;
    if (averages <= 1 || m_repeatCount > averages) {
        return;
    }
    const int count = m_rawCount[axis];
    float* sums = m_accumulator[axis].get();
    float* raw = m_rawScan[axis].get();
    if (m_repeatCount == 1) {
        m_averageFailed[axis] = count == 0;
        std::copy(raw, raw + count, sums);
    } else {
        m_averageFailed[axis] = m_averageFailed[axis] || count == 0;
        std::transform(sums, sums + count, raw, sums, std::plus<float>());
    }
    if (m_repeatCount < averages) {
        return;
    }
    if (m_averageFailed[axis]) {
        // Fewer scans than averaged over: the axis is left unprocessed, as after a failed read.
        m_rawCount[axis] = 0;
        return;
    }
    DumpRunningSums(sums, count);
    std::transform(sums, sums + count, raw, [averages](float sum) { return sum / averages; });
}

double CBrimlow32Doc::GetScanRate()
{
    if (m_rateStart == 0) {
        return 0.0;
    }
    const DWORD elapsed = timeGetTime() - m_rateStart;
    return elapsed == 0 ? 0.0 : m_rateCount * 1000.0 / elapsed;
}

// A start of 0 is enough: HandOutScan then sets the count to 1 together with the new start.
void CBrimlow32Doc::ResetScanRate()
{
    m_rateStart = 0;
}
