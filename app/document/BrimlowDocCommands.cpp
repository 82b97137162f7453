/*
 * Routes menu commands to the measurement document and keeps the menu items in step with its
 * state. ClassMessageMap pairs command ids with handlers; the update handlers derive checks, radio
 * marks and enabling from the settings, the card flag and the display mode state. The units
 * handlers store the new scale and then tell the views through UpdateAllViews. Much of the menu
 * depends on m_settings.mfdMode, which also decides what the first units item means, and on
 * has3DData.
 */
#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"
#include "document/SuspendedDocument.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "resources/CommandIds.h"
#include "services/MessageBoxService.h"
#include "win32/CLocaleFormat.h"
#include "win32/HelpCommands.h"
#include "win32/MessageBoxStyles.h"

namespace {

// These values live in m_settings.units. LoadData tests the same field against the literals 2 and
// 0, so renumbering here has to be carried over there.
constexpr WORD kUnitsRelative = 0;
constexpr WORD kUnitsCounts = 1;
constexpr WORD kUnitsIntensity = 2;
constexpr WORD kUnitsDecibels = 3;

void ShowHelp(DWORD data, UINT command)
{
    // With no main frame to ask, the help request is dropped.
    if (MainFrameServices* frame = GetMainFrameServices()) {
        frame->WinHelp(data, command);
    }
}

} // namespace

const MessageMap& CBrimlow32Doc::ClassMessageMap()
{
    using Doc = CBrimlow32Doc;
    static const MessageMap map = MessageMapBuilder<Doc, CTavDoc>()
                                      .OnCommand(ID_FILE_SAVE, &Doc::OnFileSave)
                                      .OnCommand(ID_FILE_SAVE_AS, &Doc::OnFileSaveAs)
                                      .OnCommand(ID_AUTO_GAIN, &Doc::OnAutoGain)
                                      .OnUpdateCommandUI(ID_AUTO_GAIN, &Doc::OnUpdateAutoGain)
                                      .OnCommand(ID_ACQUIRE_SCAN_DATA, &Doc::OnAcquireScanData)
                                      .OnUpdateCommandUI(ID_ACQUIRE_SCAN_DATA, &Doc::OnUpdateAcquireScanData)
                                      .OnCommand(ID_MFD_MODE, &Doc::OnMfdMode)
                                      .OnUpdateCommandUI(ID_MFD_MODE, &Doc::OnUpdateMfdMode)
                                      .OnCommand(ID_SINGLE_AXIS, &Doc::OnSingleAxis)
                                      .OnUpdateCommandUI(ID_SINGLE_AXIS, &Doc::OnUpdateSingleAxis)
                                      .OnCommand(ID_PERPENDICULAR_AXES, &Doc::OnPerpendicularAxes)
                                      .OnUpdateCommandUI(ID_PERPENDICULAR_AXES, &Doc::OnUpdatePerpendicularAxes)
                                      .OnCommand(ID_ACQUIRE_3D_DATA, &Doc::OnAcquire3D)
                                      .OnUpdateCommandUI(ID_ACQUIRE_3D_DATA, &Doc::OnUpdateAlwaysDisabled)
                                      .OnCommand(ID_3D_AZIMUTH_SCANS, &Doc::On3DAzimuthScans)
                                      .OnCommand(ID_REPLAY_3D_DATA, &Doc::OnReplay3DData)
                                      .OnUpdateCommandUI(ID_REPLAY_3D_DATA, &Doc::OnUpdateReplay3DData)
                                      .OnCommand(ID_CROSS_SECTIONS, &Doc::OnCrossSections)
                                      .OnUpdateCommandUI(ID_CROSS_SECTIONS, &Doc::OnUpdateCrossSections)
                                      .OnCommand(ID_INTEGRAL_PARAMETERS, &Doc::OnIntegralParameters)
                                      .OnUpdateCommandUI(ID_INTEGRAL_PARAMETERS, &Doc::OnUpdateIntegralParameters)
                                      .OnCommand(ID_SENSITIVITY, &Doc::OnSensitivity)
                                      .OnUpdateCommandUI(ID_SENSITIVITY, &Doc::OnUpdateSensitivity)
                                      .OnCommand(ID_PHI, &Doc::OnPhi)
                                      .OnCommand(ID_REFERENCE_POWER, &Doc::OnReferencePower)
                                      .OnCommand(ID_UNITS_RELATIVE, &Doc::OnUnitsRelative)
                                      .OnUpdateCommandUI(ID_UNITS_RELATIVE, &Doc::OnUpdateUnitsRelative)
                                      .OnCommand(ID_UNITS_COUNTS, &Doc::OnUnitsCounts)
                                      .OnUpdateCommandUI(ID_UNITS_COUNTS, &Doc::OnUpdateUnitsCounts)
                                      .OnCommand(ID_UNITS_INTENSITY, &Doc::OnUnitsIntensity)
                                      .OnUpdateCommandUI(ID_UNITS_INTENSITY, &Doc::OnUpdateUnitsIntensity)
                                      .OnCommand(ID_RECOMPUTE, &Doc::OnRecompute)
                                      .OnCommand(ID_RATE_METER, &Doc::OnRateMeter)
                                      .OnCommand(ID_RATE_METER_RESET, &Doc::OnRateMeterReset)
                                      .OnCommand(ID_HELP_CONTENTS, &Doc::OnHelpContents)
                                      .OnCommand(ID_HELP_SEARCH, &Doc::OnHelpSearch)
                                      .OnCommand(ID_HELP_ON_HELP, &Doc::OnHelpOnHelp)
                                      .OnCommand(ID_DUMP_AVERAGES, &Doc::OnDumpAverages)
                                      .OnCommand(ID_RESET_VIEWS, &Doc::OnResetViews)
                                      .Build();
    return map;
}

void CBrimlow32Doc::OnAutoGain()
{
    // The guard is a named object so that it lives until RunAutoGain has returned; an unnamed
    // temporary would be destroyed before the run began.
    const SuspendedDocument suspended(*this);
    RunAutoGain();
}

void CBrimlow32Doc::OnUpdateAutoGain(CCmdUI* pCmdUI)
{
    // MFD mode runs at the gain SwitchMfdMode sets, so automatic gain is offered only outside it,
    // and only with a card present.
    pCmdUI->Enable(!m_settings.mfdMode && m_cardPresent);
}

void CBrimlow32Doc::OnAcquireScanData()
{
    SetCollect(!m_collect);
    if (IsCollecting()) {
        LeaveDisplayModes();
    }
}

void CBrimlow32Doc::OnUpdateAcquireScanData(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_cardPresent != 0);
    // The check needs an open view as well as running collection; a document without views shows
    // the item unchecked.
    pCmdUI->SetCheck(GetFirstViewPosition() != 0 && IsCollecting() ? 1 : 0);
}

void CBrimlow32Doc::OnUpdateMfdMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_settings.mfdMode ? 1 : 0);
}

void CBrimlow32Doc::OnSingleAxis()
{
    SetScanMode(kScanModeSingleAxis);
}

void CBrimlow32Doc::OnPerpendicularAxes()
{
    SetScanMode(kScanModePerpendicular);
}

// The scan mode can be chosen only as the data already has it, and not while the 3D set shows.
void CBrimlow32Doc::OnUpdateSingleAxis(CCmdUI* pCmdUI)
{
    // Replay puts the document into single-axis mode itself, so during replay this item is marked
    // but cannot be chosen.
    const bool current = m_settings.scanMode == kScanModeSingleAxis;
    pCmdUI->SetRadio(current);
    pCmdUI->Enable(current && !m_replayMode && !m_crossSectionMode);
}

void CBrimlow32Doc::OnUpdatePerpendicularAxes(CCmdUI* pCmdUI)
{
    // Cross sections switch to perpendicular mode themselves, which marks this item while the mode
    // flag keeps it disabled.
    const bool current = m_settings.scanMode == kScanModePerpendicular;
    pCmdUI->SetRadio(current);
    pCmdUI->Enable(current && !m_replayMode && !m_crossSectionMode);
}

void CBrimlow32Doc::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CBrimlow32Doc::OnUpdateReplay3DData(CCmdUI* pCmdUI)
{
    // The mark follows the dialog object, not m_replayMode: EnterReplay creates it, and ExitReplay
    // moves it out, which leaves the pointer null.
    pCmdUI->SetRadio(m_replayDlg != nullptr);
    pCmdUI->Enable(m_settings.has3DData && !IsCollecting());
}

void CBrimlow32Doc::OnUpdateCrossSections(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_crossSectionsDlg != nullptr);
    pCmdUI->Enable(m_settings.has3DData && !IsCollecting());
}

void CBrimlow32Doc::OnUpdateIntegralParameters(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_settings.mfdMode != 0);
}

void CBrimlow32Doc::OnUpdateSensitivity(CCmdUI* pCmdUI)
{
    // The opposite condition to the integral parameters: one of the two items is enabled at a
    // time.
    pCmdUI->Enable(m_settings.mfdMode == 0);
}

void CBrimlow32Doc::SetUnits(WORD units)
{
    m_settings.units = units;
    // The null sender leaves no view out of the update. MAKELONG packs the update code into the
    // low word and 4 into the high word.
    UpdateAllViews(nullptr, MAKELONG(UM_UNITS_CHANGED, 4));
}

void CBrimlow32Doc::OnUnitsRelative()
{
    // One menu item serves two scales: it stores 3 in MFD mode and 0 otherwise.
    SetUnits(m_settings.mfdMode ? kUnitsDecibels : kUnitsRelative);
}

void CBrimlow32Doc::OnUnitsCounts()
{
    SetUnits(kUnitsCounts);
}

void CBrimlow32Doc::OnUnitsIntensity()
{
    SetUnits(kUnitsIntensity);
}

// The first units item reads as the scale the mode shows: decibels in MFD mode.
void CBrimlow32Doc::OnUpdateUnitsRelative(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(m_settings.mfdMode ? "&Decibel (dB)" : "&Relative (%)");
    // Compared with the value OnUnitsRelative would store, so units 0 in MFD mode leaves the item
    // unchecked.
    pCmdUI->SetCheck(m_settings.units == (m_settings.mfdMode ? kUnitsDecibels : kUnitsRelative) ? 1 : 0);
}

void CBrimlow32Doc::OnUpdateUnitsCounts(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_settings.units == kUnitsCounts ? 1 : 0);
}

void CBrimlow32Doc::OnUpdateUnitsIntensity(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_settings.units == kUnitsIntensity ? 1 : 0);
    // Switching MFD mode or loading a configuration clears has3DData, and both also move the units
    // away from intensity, so a greyed item is not left as the active scale.
    pCmdUI->Enable(m_settings.has3DData != 0);
}

void CBrimlow32Doc::OnRecompute()
{
    UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
}

void CBrimlow32Doc::OnRateMeter()
{
    // Formatted in the C locale, so the decimal sign is a point whatever the system setting: 12.34
    // shows as 12.3 Hz.
    ShowMessageBox(FormatInCLocale("%.1f Hz", GetScanRate()), AfxGetAppName(), MB_OK);
}

void CBrimlow32Doc::OnRateMeterReset()
{
    ResetScanRate();
}

void CBrimlow32Doc::OnHelpContents()
{
    ShowHelp(0, HELP_CONTENTS);
}

void CBrimlow32Doc::OnHelpSearch()
{
    ShowHelp(0, HELP_PARTIALKEY);
}

void CBrimlow32Doc::OnHelpOnHelp()
{
    ShowHelp(0, HELP_HELPONHELP);
}

void CBrimlow32Doc::OnDumpAverages()
{
    // Only raises a request; DumpRunningSums writes the file when it next gets sums and then
    // clears the flag, so one command gives one dump.
    m_dumpRequest = 1;
}
