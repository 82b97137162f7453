/*
 * Runs a 3D acquisition from the first stage command to the stored result. OnAcquire3D saves axis
 * 0, switches the scan mode and loops over sets; Scan3DSet fills m_3dSet with one profile per
 * azimuth, turning the stage between scans, and Finish3DAcquisition computes centroid and power
 * from it. Axis 0 serves as the working buffer for each scan, so once the backup is made every
 * exit goes through RestoreAxis0, in Abort3DAcquisition or in Finish3DAcquisition. With mfdMode
 * set, a gain pass comes first and the scans come from the worker thread instead of AcquireScans.
 */
#include "document/BrimlowDoc.h"

#include "document/AzimuthStep.h"
#include "document/CSerialLink.h"
#include "document/MainFrameServices.h"
#include "document/UpdateCode.h"
#include "document/dialogs/AcqProgressDlg.h"
#include "instrument/Oskavel.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWinApp.h"
#include "mfc/MessagePump.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "services/MessageBoxService.h"

#include <algorithm>
#include <vector>

namespace {

// How the scanning of one set ended.
constexpr int kSetTaken = 1;
constexpr int kSetSaturated = -1;
constexpr int kSetCancelled = 0;
// Also the outcome when the worker does not finish its pass in time or no gain can be found.
constexpr int kSetReadFailed = 2;

constexpr char kReadFailedText[] = "Couldn't acquire data";

// A peak of full scale: the gain search runs again.
constexpr float kSaturatedCount = 255.0f;

// Stage commands around a 3D acquisition.
constexpr int kStageStart = 600;
constexpr int kStageHome = 200;
constexpr int kStageSpeed = 1200;

} // namespace

// What the acquisition borrows of axis 0 and gives back at its end.
struct CBrimlow32Doc::Axis0Backup {
    DWORD scanMode;
    std::vector<float> profile;
    WORD pointCount;
    float noisePeak;
};

void CBrimlow32Doc::OnAcquire3D()
{
    if (!CheckCard()) {
        return;
    }
    const bool mfd = m_settings.mfdMode != 0;
    CSerialLink link = m_stageLink != nullptr ? *m_stageLink : CSerialLink();
    LeaveDisplayModes();
    const Axis0Backup backup{m_settings.scanMode,
                             std::vector<float>(m_profile[0].get(), m_profile[0].get() + kProfilePoints),
                             m_pointCount[0], m_settings.noisePeak[0]};
    const AzimuthStep step = AzimuthStepOf(AzimuthScanCount());
    m_busy = 1;
    // Set before SelectAxis, which sends stage commands of its own in perpendicular mode; those
    // must not mix with the start command and speed sent below.
    m_settings.scanMode = kScanModeMeasuring3D;
    m_cancel3D = 0;
    SetCollect(FALSE);
    SelectAxis(0);
    link.SendCommand(kStageStart);
    link.SetSpeed(m_settings.headFlag, step.command);
    // Scan3DSet only raises this value, so each set has to start from zero.
    m_maxScanNoisePeak = 0.0f;
    // In MFD mode a gain pass comes first and has a place of its own on the bar.
    ShowAcquisitionProgress(AzimuthScanCount() + (mfd ? 1 : 0));
    WORD lowestGain = static_cast<WORD>(m_settings.gain);
    if (mfd) {
        const int gainPass = RunMfdGainPass(link, &lowestGain);
        if (gainPass != kSetTaken) {
            Abort3DAcquisition(link, backup, gainPass == kSetReadFailed);
            return;
        }
    }
    for (;;) {
        if (mfd) {
            StartAcqThread();
        }
        const int result = Scan3DSet(link, &lowestGain);
        if (result == kSetCancelled || result == kSetReadFailed) {
            Abort3DAcquisition(link, backup, result == kSetReadFailed);
            return;
        }
        link.SetSpeed(m_settings.headFlag, kStageSpeed);
        link.SendCommand(kStageHome);
        // Compute3DCentroid and PowerInCone scale the counts by gain3D, so it is stored before
        // Finish3DAcquisition calls them.
        m_settings.gain3D = m_settings.gain;
        m_busy = 0;
        EndAcquisitionProgress();
        // The question appears only when the status check fails. A retry skips
        // Finish3DAcquisition, so the set just taken is scanned again without being evaluated.
        const bool retry = !link.CheckStatus() && AskMotionRetry(link);
        // True from Finish3DAcquisition means that the user wants the set again with lowestGain;
        // false ends the acquisition.
        if (!retry && !Finish3DAcquisition(result, backup, lowestGain)) {
            return;
        }
        if (!retry) {
            // Again with the lowest gain a saturated scan found.
            link.SendCommand(kStageStart);
            link.SetSpeed(m_settings.headFlag, step.command);
        }
        // Another set: the guard and the progress box come back for it.
        m_busy = 1;
        m_maxScanNoisePeak = 0.0f;
        ShowAcquisitionProgress(AzimuthScanCount());
    }
}

bool CBrimlow32Doc::AskMotionRetry(CSerialLink& link)
{
    link.SendCommand(kStageStart);
    link.SetSpeed(m_settings.headFlag, kStageSpeed);
    return ShowFrameMessage(IDS_MOTION_CONTROL_ERROR, IDS_MOTION_CONTROL_FAILURE,
                            MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDRETRY;
}

// Looks for the gain over n + 1 azimuths, like the set that follows: it searches once at the start
// and again wherever the peak reads exactly 255. Afterwards the stage goes home, and one worker
// pass is run and awaited. The worker is then stopped, so the set starts with a new one.
int CBrimlow32Doc::RunMfdGainPass(CSerialLink& link, WORD* lowestGain)
{
    const int n = AzimuthScanCount();
    const AzimuthStep step = AzimuthStepOf(n);
    bool failed = !SearchGainOnAxis0();
    for (int k = 0; k <= n && !failed; ++k) {
        if (MeasurePeakAtGain(m_selectedAxis, static_cast<WORD>(m_settings.gain)) == kSaturatedCount) {
            failed = !SearchGainOnAxis0();
        }
        if (TurnAndLook(link, step.degrees, step.command, k < n)) {
            return kSetCancelled;
        }
    }
    if (failed) {
        return kSetReadFailed;
    }
    if (m_progressDlg) {
        m_progressDlg->m_progress.OffsetPos(1);
    }
    link.SetSpeed(m_settings.headFlag, kStageSpeed);
    link.SendCommand(kStageHome);
    if (!link.CheckStatus()) {
        link.SendCommand(kStageStart);
        link.SetSpeed(m_settings.headFlag, kStageSpeed);
    }
    StartAcqThread();
    const bool passDone = WaitWorkerPass();
    StopAcqThread();
    if (!passDone) {
        return kSetReadFailed;
    }
    *lowestGain = static_cast<WORD>(m_settings.gain);
    return kSetTaken;
}

// With turn false the stage stays put: n + 1 scans need just n turns, so with n = 4 there are five
// scans and a turn after k = 0 to 3. Messages are pumped in either case, so that a cancel handled
// there is seen at once.
bool CBrimlow32Doc::TurnAndLook(CSerialLink& link, float degrees, int command, bool turn)
{
    if (turn) {
        m_phi[0] += degrees;
        link.SendCommand(command);
    }
    PumpWaitingMessages();
    return m_cancel3D != 0;
}

bool CBrimlow32Doc::SearchGainOnAxis0()
{
    WORD gain = static_cast<WORD>(m_settings.gain);
    if (FindGainForAxis(0, &gain) != 1) {
        return false;
    }
    SetGain(gain);
    return true;
}

// Takes one worker scan into axis 0. The first scan of a set waits for the pass StartAcqThread has
// already begun; later ones signal a pass themselves. A saturated scan is still kept, and its gain
// search can only lower lowestGain: from 12, a result of 9 gives 9, and a later 10 leaves it at 9.
int CBrimlow32Doc::TakeWorkerScan(bool startedPass, WORD* lowestGain)
{
    if (!(startedPass ? WaitWorkerPass() : RunWorkerPass())) {
        return kSetReadFailed;
    }
    std::copy(m_threadProfile[0].get(), m_threadProfile[0].get() + kProfilePoints, m_profile[0].get());
    m_pointCount[0] = kProfilePoints;
    FindAxisPeak(0);
    if (!m_threadParams.saturated) {
        CloseBeamInfo();
        return kSetTaken;
    }
    WORD gain = static_cast<WORD>(m_settings.gain);
    if (FindGainForAxis(0, &gain) != 1) {
        return kSetReadFailed;
    }
    *lowestGain = std::min(*lowestGain, gain);
    // The search left its last gain on the card.
    Oskavel_SetSignalGain(m_instrument, static_cast<unsigned short>(m_settings.gain));
    ShowBeamInfo(IDS_SIGNAL_SATURATED);
    return kSetSaturated;
}

void CBrimlow32Doc::ShowAcquisitionProgress(int range)
{
    m_progressDlg = std::make_unique<CAcqProgressDlg>();
    if (!m_progressDlg->Create(IDD_ACQ_PROGRESS, GetMainWnd())) {
        return;
    }
    m_progressDlg->m_pDoc = this;
    m_progressDlg->m_progress.SetRange(0, static_cast<short>(range));
    m_progressDlg->m_progress.SetPos(0);
    m_progressDlg->ShowWindow(SW_SHOW);
}

void CBrimlow32Doc::EndAcquisitionProgress()
{
    if (m_progressDlg) {
        m_progressDlg->DestroyWindow();
        m_progressDlg.reset();
    }
}

// Stores scan k at offset k * kProfilePoints of m_3dSet, n + 1 scans in all. One saturated scan
// marks the whole set, and later good scans do not clear that; a failed read or a cancel ends the
// set at once.
int CBrimlow32Doc::Scan3DSet(CSerialLink& link, WORD* lowestGain)
{
    const int n = AzimuthScanCount();
    const AzimuthStep step = AzimuthStepOf(n);
    int result = kSetTaken;
    for (int k = 0; k <= n; ++k) {
        // A scan that cannot be read leaves no points: the azimuth would keep the previous one.
        m_pointCount[0] = 0;
        const int taken = m_settings.mfdMode ? TakeWorkerScan(k == 0, lowestGain) : AcquireScans();
        if (taken == kSetReadFailed) {
            return kSetReadFailed;
        }
        if (taken == kSetSaturated) {
            result = kSetSaturated;
        }
        // Only AcquireScans can leave the count at zero here, since TakeWorkerScan sets it to
        // kProfilePoints before it reports a scan.
        if (m_pointCount[0] == 0) {
            return kSetReadFailed;
        }
        std::copy(m_profile[0].get(), m_profile[0].get() + kProfilePoints,
                  m_3dSet.get() + static_cast<std::size_t>(k) * kProfilePoints);
        m_scanNoisePeaks[k] = m_settings.noisePeak[0];
        m_maxScanNoisePeak = std::max(m_maxScanNoisePeak, m_scanNoisePeaks[k]);
        if (TurnAndLook(link, step.degrees, step.command, k < n)) {
            return kSetCancelled;
        }
        if (m_progressDlg) {
            m_progressDlg->m_progress.OffsetPos(1);
        }
    }
    return result;
}

// The worker is stopped before scanMode is restored, because StopAcqThread calls SelectAxis, which
// can move the stage in perpendicular mode. The set is zeroed and has3DData cleared, so that a
// half-filled set cannot pass for a measurement.
void CBrimlow32Doc::Abort3DAcquisition(CSerialLink& link, const Axis0Backup& backup, bool readFailed)
{
    StopAcqThread();
    EndAcquisitionProgress();
    link.SetSpeed(m_settings.headFlag, kStageSpeed);
    link.SendCommand(kStageStart);
    link.SetSpeed(m_settings.headFlag, kStageSpeed);
    std::fill(m_3dSet.get(), m_3dSet.get() + static_cast<std::size_t>(AzimuthScanCount() + 1) * kProfilePoints, 0.0f);
    m_settings.has3DData = 0;
    SetPhi(m_settings.phi);
    m_settings.scanMode = backup.scanMode;
    m_busy = 0;
    RestoreAxis0(backup);
    if (readFailed) {
        ShowMessageBox(kReadFailedText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CBrimlow32Doc::RestoreAxis0(const Axis0Backup& backup)
{
    std::copy(backup.profile.begin(), backup.profile.end(), m_profile[0].get());
    m_pointCount[0] = backup.pointCount;
    m_settings.noisePeak[0] = backup.noisePeak;
    // The backup holds no peak, so it is found again from the restored profile.
    FindAxisPeak(0);
}

bool CBrimlow32Doc::Finish3DAcquisition(int result, const Axis0Backup& backup, WORD lowestGain)
{
    // The worker is idle between passes; it ends on every way out, not only after the results.
    StopAcqThread();
    RestoreAxis0(backup);
    SetPhi(m_settings.phi);
    {
        const CWaitCursor wait;
        if (!Compute3DCentroid()) {
            ShowFrameMessageText(IDS_SIGNAL_TOO_LOW, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
            m_settings.scanMode = backup.scanMode;
            // The set holds the new scans, which have no results: no 3D data.
            m_settings.has3DData = 0;
            return false;
        }
        PowerInCone();
        // The last cone takes in the whole profile, so its value serves as the total power; a
        // total that is already there is kept.
        if (m_settings.totalPower == 0.0f) {
            m_settings.totalPower = m_powerInCone[kPowerInConePoints - 1];
            m_settings.totalPowerGain = m_settings.gain;
            UpdateCalibration();
        }
    }
    // In MFD mode any answer but Yes falls through to the end, and the saturated set is kept as
    // the 3D data.
    if (result == kSetSaturated && m_settings.mfdMode) {
        if (ShowMessageBox(LoadString(IDS_3D_MFD_SIGNAL_SATURATED), AfxGetAppName(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            CloseBeamInfo();
            SetGain(lowestGain);
            if (CWnd* main = GetMainWnd()) {
                main->Invalidate();
            }
            return true;
        }
    } else if (result == kSetSaturated) {
        ShowMessageBox(LoadString(IDS_3D_SIGNAL_SATURATED), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }
    m_settings.scanMode = backup.scanMode;
    m_settings.has3DData = 1;
    UpdateAllViews(nullptr, MAKELONG(UM_3D_DATA_CHANGED, 1));
    return false;
}
