#include "document/BrimlowDoc.h"

#include "document/AcqProgressDlg.h"
#include "document/CSerialLink.h"
#include "document/MainFrameServices.h"
#include "document/UpdateCode.h"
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
constexpr int kSetReadFailed = 2;

constexpr char kReadFailedText[] = "Couldn't acquire data";

// Stage commands around a 3D acquisition.
constexpr int kStageStart = 600;
constexpr int kStageHome = 200;
constexpr int kStageSpeed = 1200;

// How far one scan turns the scan plane, and the stage command of that turn.
struct AzimuthStep {
    float degrees;
    int command;
};

AzimuthStep AzimuthStepOf(int n)
{
    switch (n) {
    case 20:
        return {9.0f, 560};
    case 50:
        return {3.6f, 380};
    case 100:
        return {1.8f, 360};
    case 200:
        return {0.9f, 340};
    default:
        return {18.0f, 540};
    }
}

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
    // In MFD mode the scans come from the acquisition worker thread, which is not part of this
    // program yet.
    if (m_settings.mfdMode) {
        return;
    }
    CSerialLink link = m_stageLink != nullptr ? *m_stageLink : CSerialLink();
    LeaveDisplayModes();
    const Axis0Backup backup{m_settings.scanMode,
                             std::vector<float>(m_profile[0].get(), m_profile[0].get() + kProfilePoints),
                             m_pointCount[0], m_settings.noisePeak[0]};
    const AzimuthStep step = AzimuthStepOf(AzimuthScanCount());
    m_busy = 1;
    m_settings.scanMode = kScanModeMeasuring3D;
    m_cancel3D = 0;
    SetCollect(FALSE);
    SelectAxis(0);
    link.SendCommand(kStageStart);
    link.SetSpeed(m_settings.headFlag, step.command);
    for (;;) {
        m_maxScanNoisePeak = 0.0f;
        ShowAcquisitionProgress();
        const int result = Scan3DSet(link);
        if (result == kSetCancelled || result == kSetReadFailed) {
            Abort3DAcquisition(link, backup, result == kSetReadFailed);
            return;
        }
        link.SetSpeed(m_settings.headFlag, kStageSpeed);
        link.SendCommand(kStageHome);
        m_settings.gain3D = m_settings.gain;
        m_busy = 0;
        EndAcquisitionProgress();
        if (link.CheckStatus()) {
            Finish3DAcquisition(result, backup);
            return;
        }
        link.SendCommand(kStageStart);
        link.SetSpeed(m_settings.headFlag, kStageSpeed);
        if (ShowFrameMessage(IDS_MOTION_CONTROL_ERROR, IDS_MOTION_CONTROL_FAILURE,
                             MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            Finish3DAcquisition(result, backup);
            return;
        }
        // Another set: the guard and the progress box come back for it.
        m_busy = 1;
    }
}

void CBrimlow32Doc::ShowAcquisitionProgress()
{
    m_progressDlg = std::make_unique<CAcqProgressDlg>();
    if (!m_progressDlg->Create(IDD_ACQ_PROGRESS, GetMainWnd())) {
        return;
    }
    m_progressDlg->m_pDoc = this;
    m_progressDlg->m_progress.SetRange(0, static_cast<short>(AzimuthScanCount()));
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

int CBrimlow32Doc::Scan3DSet(CSerialLink& link)
{
    const int n = AzimuthScanCount();
    const AzimuthStep step = AzimuthStepOf(n);
    int result = kSetTaken;
    for (int k = 0; k <= n; ++k) {
        // A scan that cannot be read leaves no points: the azimuth would keep the previous one.
        m_pointCount[0] = 0;
        if (AcquireScans() == -1) {
            result = kSetSaturated;
        }
        if (m_pointCount[0] == 0) {
            return kSetReadFailed;
        }
        std::copy(m_profile[0].get(), m_profile[0].get() + kProfilePoints,
                  m_3dSet.get() + static_cast<std::size_t>(k) * kProfilePoints);
        m_scanNoisePeaks[k] = m_settings.noisePeak[0];
        m_maxScanNoisePeak = std::max(m_maxScanNoisePeak, m_scanNoisePeaks[k]);
        if (k < n) {
            m_phi[0] += step.degrees;
            link.SendCommand(step.command);
        }
        PumpWaitingMessages();
        if (m_cancel3D) {
            return kSetCancelled;
        }
        if (m_progressDlg) {
            m_progressDlg->m_progress.OffsetPos(1);
        }
    }
    return result;
}

void CBrimlow32Doc::Abort3DAcquisition(CSerialLink& link, const Axis0Backup& backup, bool readFailed)
{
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
    FindAxisPeak(0);
}

void CBrimlow32Doc::Finish3DAcquisition(int result, const Axis0Backup& backup)
{
    RestoreAxis0(backup);
    SetPhi(m_settings.phi);
    {
        const CWaitCursor wait;
        if (!Compute3DCentroid()) {
            ShowFrameMessageText(IDS_SIGNAL_TOO_LOW, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
            m_settings.scanMode = backup.scanMode;
            // The set holds the new scans, which have no results: no 3D data.
            m_settings.has3DData = 0;
            return;
        }
        PowerInCone();
        if (m_settings.totalPower == 0.0f) {
            m_settings.totalPower = m_powerInCone[kPowerInConePoints - 1];
            m_settings.totalPowerGain = m_settings.gain;
            UpdateCalibration();
        }
    }
    if (result == kSetSaturated) {
        ShowMessageBox(LoadString(IDS_3D_SIGNAL_SATURATED), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }
    m_settings.scanMode = backup.scanMode;
    m_settings.has3DData = 1;
    UpdateAllViews(nullptr, MAKELONG(UM_3D_DATA_CHANGED, 1));
}
