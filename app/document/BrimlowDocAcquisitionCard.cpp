/*
 * Checks that the acquisition card is present and passes gain, fine position and scan mode on to
 * it. CheckCard is the gate: after a reinit request it initialises the card and replays the stored
 * settings through the setters below. SetGain and SetFine ignore values out of range and call
 * ResetDaq before they write to the card.
 */
#include "document/BrimlowDoc.h"

#include "document/CSerialLink.h"
#include "document/MainFrameServices.h"
#include "document/UpdateCode.h"
#include "instrument/Oskavel.h"
#include "mfc/CView.h"
#include "resources/StringIds.h"
#include "win32/MessageBoxStyles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr WORD kGainLimit = 186;
constexpr WORD kFineLimit = 6480;
constexpr float kFineStepsPerDegree = 18.0f;

} // namespace

BOOL CBrimlow32Doc::CheckCard()
{
    if (!m_cardPresent) {
        ShowFrameMessage(IDS_CARD_NOT_RESPONDING, IDS_DATA_ACQUISITION_ERROR, MB_ICONQUESTION | MB_TASKMODAL);
        return FALSE;
    }
    if (m_reinitRequest) {
        Oskavel_InitCard(m_instrument, static_cast<int>(m_boardPort));
        SetFinePosition(0, 0.0f);
        int headFlag = m_settings.headFlag;
        const int headClass = Oskavel_GetHeadType(m_instrument, &headFlag);
        m_settings.headFlag = headFlag;
        // The stored gain is kept only for an unchanged head class; another class starts again at
        // gain 0, which SetGain also writes into the settings.
        if (headClass != m_settings.headClass) {
            m_settings.headClass = headClass;
            SetGain(0);
        } else {
            SetGain(m_settings.gain);
        }
        if (m_stageLink == nullptr || !m_stageLink->IsOpen()) {
            SetScanMode(kScanModeSingleAxis);
        }
        m_reinitRequest = 0;
    }
    return TRUE;
}

void CBrimlow32Doc::SetGain(WORD gain)
{
    // Accepted gains are 0 to 185; a larger one leaves both card and settings as they were.
    if (gain >= kGainLimit) {
        return;
    }
    ResetDaq();
    Oskavel_SetSignalGain(m_instrument, gain);
    m_settings.gain = gain;
    UpdateCalibration();
    UpdateStatusBar();
}

int CBrimlow32Doc::GetGain()
{
    return m_settings.gain;
}

void CBrimlow32Doc::SetFine(WORD value, WORD axis)
{
    if (value >= kFineLimit || axis >= 2) {
        return;
    }
    ResetDaq();
    Oskavel_SetFine(m_instrument, value);
}

void CBrimlow32Doc::SetFinePosition(WORD axis, float degrees)
{
    if (!std::isfinite(degrees)) {
        return;
    }
    // Folded whole turns and all: a value folded once could wrap into range on a wrong position.
    float folded = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270 here and ends as step 270 * 18 + 1 =
    // 4861.
    if (folded < 0.0f) {
        folded += 360.0f;
    }
    SetFine(static_cast<WORD>(folded * kFineStepsPerDegree + 1.0f), axis);
}

void CBrimlow32Doc::SetScanMode(DWORD mode)
{
    const BOOL collecting = IsCollecting();
    if (collecting) {
        SetCollect(FALSE);
    }
    if (mode == 0) {
        SetPhi(m_settings.phi);
    }
    m_settings.scanMode = mode;
    for (POSITION position = GetFirstViewPosition(); position != 0;) {
        GetNextView(position)->PostMessage(UM_SCAN_MODE_CHANGED, 0, 0);
    }
    if (collecting) {
        // Mode 0 clears the first profile and other modes clear both, so the restarted collection
        // does not begin on samples from before the change.
        const int cleared = mode == 0 ? 1 : 2;
        for (int axis = 0; axis < cleared; ++axis) {
            std::fill(m_profile[axis].get(), m_profile[axis].get() + kProfilePoints, 0.0f);
        }
        SetCollect(TRUE);
    }
}
