/*
 * Carries out the commands that ask the user for a measurement parameter. The dialog handlers hold
 * a SuspendedDocument guard, fill the dialog from the current values and take the new ones over on
 * OK; cancelling leaves the settings alone. The MFD command asks first, then stops collecting,
 * closes the notice box and lets SwitchMfdMode rebuild the buffers and save or restore gain,
 * smoothing, averages and units.
 */
#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"
#include "document/SuspendedDocument.h"
#include "document/UpdateCode.h"
#include "document/dialogs/AzimuthScansDlg.h"
#include "document/dialogs/IntegralParamsDlg.h"
#include "document/dialogs/PhiAngleDlg.h"
#include "document/dialogs/ReferencePowerDlg.h"
#include "resources/StringIds.h"
#include "win32/CLocaleFormat.h"
#include "win32/MessageBoxStyles.h"
#include "win32/Windows1252.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// These must match the values the units commands store in m_settings.units.
constexpr WORD kUnitsRelative = 0;
constexpr WORD kUnitsIntensity = 2;
constexpr WORD kUnitsDecibels = 3;

// The unit text of the settings field, read no further than the field holds.
std::string UnitText(const char (&field)[12])
{
    return Utf8FromWindows1252(std::string_view(field, strnlen(field, sizeof field)));
}

void StoreUnitText(const std::string& text, char (&field)[12])
{
    // Conversion comes before the cut: in Windows-1252 a character is one byte, so the cut cannot
    // split one, and 11 bytes leave room for the final zero. The unit mW/cm² takes 7 bytes in
    // UTF-8 but 6 here.
    const std::string bytes = Windows1252FromUtf8(text).substr(0, sizeof field - 1);
    // Clearing the field first removes the tail of a longer earlier unit.
    std::fill(std::begin(field), std::end(field), '\0');
    std::copy(bytes.begin(), bytes.end(), field);
}

} // namespace

void CBrimlow32Doc::On3DAzimuthScans()
{
    const SuspendedDocument suspended(*this);
    CAzimuthScansDlg dialog(GetMainWnd());
    dialog.m_selected = FormatInCLocale("%d", AzimuthScanCount());
    if (dialog.DoModal() == IDOK) {
        SetAzimuthScanCount(static_cast<WORD>(std::atoi(dialog.m_selected.c_str())));
    }
}

void CBrimlow32Doc::OnPhi()
{
    const SuspendedDocument suspended(*this);
    CPhiAngleDlg dialog(GetMainWnd());
    dialog.m_phi = m_settings.phi;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Collection is stopped while the angle changes, and restarted only if it was running before.
    const BOOL wasCollecting = IsCollecting();
    if (wasCollecting) {
        SetCollect(FALSE);
    }
    m_settings.phi = dialog.m_phi;
    SetPhi(m_settings.phi);
    UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
    if (wasCollecting) {
        SetCollect(TRUE);
    }
}

void CBrimlow32Doc::OnReferencePower()
{
    const SuspendedDocument suspended(*this);
    CReferencePowerDlg dialog(GetMainWnd());
    dialog.m_referencePower = m_settings.referencePower;
    dialog.m_unit = UnitText(m_settings.referenceUnit);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_settings.referencePower = dialog.m_referencePower;
    StoreUnitText(dialog.m_unit, m_settings.referenceUnit);
    m_settings.totalPowerGain = m_settings.gain3D;
    // The total has to be taken before UpdateCalibration, which divides by it.
    m_settings.totalPower = m_powerInCone[kPowerInConePoints - 1];
    UpdateCalibration();
    UpdateAllViews(nullptr, MAKELONG(UM_UNITS_CHANGED, 4));
}

void CBrimlow32Doc::OnIntegralParameters()
{
    const SuspendedDocument suspended(*this);
    CIntegralParamsDlg dialog(GetMainWnd());
    dialog.m_angularLimit = m_settings.angularLimit;
    dialog.m_wavelength = m_settings.wavelength;
    dialog.m_limitUpperBound = GetAngleRange(1);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_settings.angularLimit = dialog.m_angularLimit;
    m_settings.wavelength = dialog.m_wavelength;
    UpdateStatusBar();
    UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
}

void CBrimlow32Doc::OnMfdMode()
{
    if (ShowFrameMessage(IDS_RESET_VIEWS_QUESTION, IDS_PROCEDURE_WARNING, MB_YESNO | MB_ICONSTOP) != IDYES) {
        return;
    }
    SetCollect(FALSE);
    CloseBeamInfo();
    SwitchMfdMode();
    UpdateStatusBar();
}

void CBrimlow32Doc::SwitchMfdMode()
{
    // Leaving a display mode copies the theta table into the axes and restores their profiles, so
    // it must happen while the buffers still exist.
    LeaveDisplayModes();
    FreeBuffers();
    AllocateBuffers();
    BuildThetaTable();
    m_settings.totalPower = 0.0f;
    m_settings.has3DData = 0;
    SetPhi(m_settings.phi);
    // mfdMode still holds the old mode here, so this branch enters MFD mode and the other leaves
    // it; the flag is flipped after both.
    if (!m_settings.mfdMode) {
        m_mfdSavedGain = m_settings.gain;
        m_mfdSavedSmoothing = m_settings.smoothing;
        m_mfdSavedAverages = m_settings.averages;
        m_mfdSavedUnits = m_settings.units;
        SetGain(0);
        m_settings.units = kUnitsDecibels;
    } else {
        SetGain(m_mfdSavedGain);
        m_settings.smoothing = m_mfdSavedSmoothing;
        m_settings.averages = m_mfdSavedAverages;
        // The 3D set is gone, and intensity needs it.
        m_settings.units = m_mfdSavedUnits == kUnitsIntensity ? kUnitsRelative : m_mfdSavedUnits;
    }
    m_settings.mfdMode = m_settings.mfdMode ? 0 : 1;
    UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
}
