/*
 * Runs the modal sensitivity dialog on the document's current gain, smoothing and averages, and
 * puts those three values back when the dialog ends with anything but OK.
 */
#include "document/BrimlowDoc.h"

#include "document/dialogs/SensitivityDlg.h"

void CBrimlow32Doc::OnSensitivity()
{
    PauseFor(50);
    const WORD gain = static_cast<WORD>(GetGain());
    const int smoothing = GetSmoothing();
    const int averages = GetAverages();
    CSensitivityDlg dialog;
    dialog.m_pDoc = this;
    dialog.m_headClass = m_settings.headClass;
    dialog.m_filter = static_cast<short>(smoothing);
    dialog.m_averages = static_cast<short>(averages);
    // With a head class other than 0 or 1, neither gain member is set here.
    if (m_settings.headClass == 0) {
        dialog.m_gainClass0 = static_cast<short>(gain);
    } else if (m_settings.headClass == 1) {
        dialog.m_gainClass1 = static_cast<short>(gain);
    }
    if (dialog.DoModal() != IDOK) {
        SetGain(gain);
        SetSmoothing(smoothing);
        SetAverages(averages);
    }
    UpdateStatusBar();
    UpdateCalibration();
}
