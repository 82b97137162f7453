/*
 * Switches the views between the measured profiles and two displays drawn from the 3D set: replay
 * of single scans and cross sections. Entering saves scan mode, phi, profiles and noise peaks
 * before the display changes them; leaving puts them back. Both modes share those saved fields, so
 * each one leaves the other before it saves. The command handlers are toggles, and the Leave
 * methods call them only when their mode is on.
 */
#include "document/BrimlowDoc.h"

#include "document/AngleConstants.h"
#include "document/FatalAllocation.h"
#include "document/UpdateCode.h"
#include "document/dialogs/CrossSectionsDlg.h"
#include "document/dialogs/ReplayDlg.h"
#include "resources/DialogIds.h"

#include <algorithm>

void CBrimlow32Doc::OnReplay3DData()
{
    m_replayMode = m_replayMode ? 0 : 1;
    SetCollect(FALSE);
    if (m_replayMode) {
        EnterReplay();
    } else {
        ExitReplay();
    }
    UpdateStatusBar();
}

void CBrimlow32Doc::OnCrossSections()
{
    SetCollect(FALSE);
    m_crossSectionMode = m_crossSectionMode ? 0 : 1;
    if (m_crossSectionMode) {
        EnterCrossSections();
    } else {
        ExitCrossSections();
    }
    UpdateStatusBar();
}

void CBrimlow32Doc::LeaveReplay()
{
    // The handler toggles, so calling it outside replay would enter the mode instead of leaving
    // it.
    if (m_replayMode) {
        OnReplay3DData();
    }
}

void CBrimlow32Doc::LeaveCrossSections()
{
    if (m_crossSectionMode) {
        OnCrossSections();
    }
}

void CBrimlow32Doc::LeaveDisplayModes()
{
    LeaveReplay();
    LeaveCrossSections();
}

void CBrimlow32Doc::EnterReplay()
{
    // Cross sections must be undone first, or the section on display would be saved as the
    // measured profile.
    LeaveCrossSections();
    m_savedScanMode = m_settings.scanMode;
    m_settings.scanMode = kScanModeSingleAxis;
    m_savedPhi = m_phi[0];
    KeepAxis(0);
    // Replay opens on the middle scan: index 25 when there are 50.
    ShowReplayScan(AzimuthScanCount() / 2);
    UpdateAllViews(nullptr, MAKELONG(UM_SCAN_MODE_CHANGED, 0));
    m_replayDlg = std::make_unique<CReplayDlg>(this, static_cast<WORD>(AzimuthScanCount()));
    if (m_replayDlg->Create(IDD_REPLAY, GetMainWnd())) {
        m_replayDlg->ShowWindow(SW_SHOW);
    }
}

void CBrimlow32Doc::ExitReplay()
{
    RetireDialog(std::move(m_replayDlg));
    m_settings.scanMode = m_savedScanMode;
    SetPhi(m_savedPhi);
    RestoreAxis(0);
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::ShowReplayScan(int k)
{
    const int n = AzimuthScanCount();
    // k may equal n because the set holds n+1 profiles: with 50 scans, 0 to 50 are accepted.
    if (k < 0 || k > n || !m_3dSet || !m_profile[0]) {
        return;
    }
    m_phi[0] = CReplayDlg::ScanAzimuth(k, n);
    const float* scan = m_3dSet.get() + static_cast<std::size_t>(k) * kProfilePoints;
    std::copy(scan, scan + kProfilePoints, m_profile[0].get());
    m_pointCount[0] = kProfilePoints;
    // The scan's own noise peak replaces the setting until ExitReplay restores the saved one.
    m_settings.noisePeak[0] = m_scanNoisePeaks[k];
    FindAxisPeak(0);
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::EnterCrossSections()
{
    LeaveReplay();
    m_savedScanMode = m_settings.scanMode;
    m_settings.scanMode = kScanModePerpendicular;
    KeepAxis(0);
    KeepAxis(1);
    m_savedPhi = m_phi[0];
    // Until a section replaces them, the axes keep the common angles.
    for (WORD axis = 0; axis < 2; ++axis) {
        std::copy(m_theta.get(), m_theta.get() + kProfilePoints, m_axisTheta[axis].get());
    }
    ComputeCrossSections(0.0f);
    UpdateAllViews(nullptr, MAKELONG(UM_SCAN_MODE_CHANGED, 0));
    m_crossSectionsDlg = std::make_unique<CCrossSectionsDlg>(this);
    if (m_crossSectionsDlg->Create(IDD_CROSS_SECTIONS, GetMainWnd())) {
        m_crossSectionsDlg->ShowWindow(SW_SHOW);
    }
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::ExitCrossSections()
{
    RetireDialog(std::move(m_crossSectionsDlg));
    m_settings.scanMode = m_savedScanMode;
    SetPhi(m_savedPhi);
    RestoreAxis(0);
    RestoreAxis(1);
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::RecomputeCrossSections(float degrees)
{
    // ComputeCrossSections is given radians, so 90 degrees is passed as about 1.571.
    ComputeCrossSections(static_cast<float>(degrees / kDegreesPerRadian));
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::KeepAxis(WORD axis)
{
    const float* profile = m_profile[axis].get();
    m_savedProfile[axis].assign(profile, profile + kProfilePoints);
    m_savedNoisePeak[axis] = m_settings.noisePeak[axis];
}

void CBrimlow32Doc::RestoreAxis(WORD axis)
{
    m_pointCount[axis] = kProfilePoints;
    // Allocated anew at full size, so the copies below fit whatever arrays the display mode left
    // behind.
    m_profile[axis] = ZeroedOrFatal<float>(kProfilePoints);
    m_axisTheta[axis] = ZeroedOrFatal<float>(kProfilePoints);
    const std::vector<float>& saved = m_savedProfile[axis];
    std::copy_n(saved.begin(), std::min<std::size_t>(saved.size(), kProfilePoints), m_profile[axis].get());
    std::copy(m_theta.get(), m_theta.get() + kProfilePoints, m_axisTheta[axis].get());
    m_settings.noisePeak[axis] = m_savedNoisePeak[axis];
    FindAxisPeak(axis);
}

void CBrimlow32Doc::RetireDialog(std::unique_ptr<CDialog> dialog)
{
    if (dialog) {
        dialog->DestroyWindow();
        // The window goes at once, but the object lives on in m_retiredDialog, so a dialog whose
        // own handler led here is not deleted while that handler runs.
        m_retiredDialog = std::move(dialog);
    }
}
