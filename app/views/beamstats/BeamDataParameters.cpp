/*
 * Carries the view's settings into the parameters dialog and back, and restarts the log and the
 * statistics when the user accepts. The settings keep tenths and fixed Windows-1252 fields, while
 * the dialog works with percents, degrees and UTF-8 strings. FillDialog and TakeDialog convert
 * between the two, so a new choice needs a line in both. OnParameters closes the log while the
 * dialog is open; a cancel only reopens it.
 */
#include "views/beamstats/BeamData.h"

#include "document/SuspendedDocument.h"
#include "document/TavDoc.h"
#include "views/beamstats/BeamStatParamsDlg.h"
#include "win32/Windows1252.h"

#include <cstdio>

namespace {

constexpr int kPerpendicular = 2;

void FillDialog(CBeamStatParamsDlg& d, const CBeamDataSettings& s, CTavDoc& doc)
{
    d.m_widthRows = s.widthRows;
    d.m_apertureRows = s.apertureRows;
    d.m_ratioRows = s.ratioRows;
    d.m_amplitudeRows = s.amplitudeRows;
    d.m_shownStatistics = s.shownStatistics;
    d.m_centroidRows = s.centroidRows != 0;
    d.m_peakRows = s.peakRows != 0;
    d.m_mfdRows = s.mfdRows != 0;
    d.m_effectiveAreaRows = s.effectiveAreaRows != 0;
    // Tenths become percents or degrees here, so 135 shows as 13.5; TakeDialog turns them back.
    d.m_userClip1 = s.userClip1 * 0.1f;
    d.m_userClip2 = s.userClip2 * 0.1f;
    d.m_userRatio1 = s.userRatio1 * 0.1f;
    d.m_userRatio2 = s.userRatio2 * 0.1f;
    d.m_userAngle1 = s.userAngle1 * 0.1f;
    d.m_userAngle2 = s.userAngle2 * 0.1f;
    d.m_rollingLength = s.rollingLength;
    d.m_finiteCount = s.finiteCount;
    d.m_statisticsMode = s.statisticsMode;
    d.m_logOutput = s.logOutput;
    d.m_delimiterName = DelimiterName(s.delimiter);
    d.m_logFilePath = Utf8FromWindows1252Field(s.logFilePath);
    d.m_portName = Utf8FromWindows1252Field(s.portName);
    d.m_serialNumber = Utf8FromWindows1252Field(s.serialNumber);
    d.m_logTime = s.logTime != 0;
    d.m_logDate = s.logDate != 0;
    d.m_logSerialNumber = s.logSerialNumber != 0;
    // The last two values only inform the dialog and are not taken back.
    d.m_perpendicular = doc.GetScanMode() == kPerpendicular;
    d.m_mfdMode = doc.IsMfdMode();
}

void TakeDialog(CBeamDataSettings& s, const CBeamStatParamsDlg& d)
{
    s.widthRows = d.m_widthRows;
    s.apertureRows = d.m_apertureRows;
    s.ratioRows = d.m_ratioRows;
    s.amplitudeRows = d.m_amplitudeRows;
    s.shownStatistics = d.m_shownStatistics;
    s.centroidRows = d.m_centroidRows != 0;
    s.peakRows = d.m_peakRows != 0;
    s.mfdRows = d.m_mfdRows != 0;
    s.effectiveAreaRows = d.m_effectiveAreaRows != 0;
    s.statisticsMode = d.m_statisticsMode;
    s.logOutput = d.m_logOutput;
    // The settings keep 16 bits, so the dialog's number must lie within 0 to 65535 to survive the
    // cast.
    s.rollingLength = static_cast<std::uint16_t>(d.m_rollingLength);
    s.finiteCount = static_cast<std::uint16_t>(d.m_finiteCount);
    s.userClip1 = PercentToTenths(d.m_userClip1);
    s.userClip2 = PercentToTenths(d.m_userClip2);
    s.userRatio1 = PercentToTenths(d.m_userRatio1);
    s.userRatio2 = PercentToTenths(d.m_userRatio2);
    s.userAngle1 = DegreesToTenths(d.m_userAngle1);
    s.userAngle2 = DegreesToTenths(d.m_userAngle2);
    // Delimiter 1 has an empty name, and a name that matches none gives 1 again, so it survives
    // the round trip.
    s.delimiter = DelimiterFromName(d.m_delimiterName);
    StoreWindows1252Field(d.m_logFilePath, s.logFilePath);
    StoreWindows1252Field(d.m_portName, s.portName);
    StoreWindows1252Field(d.m_serialNumber, s.serialNumber);
    s.logTime = d.m_logTime != 0;
    s.logDate = d.m_logDate != 0;
    s.logSerialNumber = d.m_logSerialNumber != 0;
}

} // namespace

CString CBeamData::LogTarget() const
{
    return m_settings.logOutput == kLogPort ? Utf8FromWindows1252Field(m_settings.portName)
                                            : Utf8FromWindows1252Field(m_settings.logFilePath);
}

void CBeamData::OnParameters()
{
    CBeamStatParamsDlg dialog(this);
    CTavDoc* doc = GetDocument();
    // Stays alive to the end of the method, so it spans the dialog as well as the rebuild.
    const SuspendedDocument suspended(*doc);
    SaveColumnWidths();
    // Must be noted before CloseLogOutput resets the pointer, or a cancel could not tell that a
    // log was open.
    const bool wasOpen = m_logOutput != nullptr;
    CloseLogOutput();
    FillDialog(dialog, m_settings, *doc);

    if (dialog.DoModal() == IDOK) {
        // The old windows go before the settings change; CreateRollingStats below runs with the
        // new ones.
        DeleteRollingStats();
        TakeDialog(m_settings, dialog);
        // Done between closing and reopening the log, so that OpenFile finds no file and creates
        // an empty one. If the removal fails, the log is appended to.
        if (m_settings.logOutput == kLogFile && dialog.m_overwriteLog) {
            // The file the question named, which is the path the settings now hold.
            std::remove(dialog.m_logFilePath.c_str());
        }
        // Comes before BuildRows(TRUE), which writes the header into the log. The temporary string
        // lives until the call returns, and OpenLogOutput copies it.
        OpenLogOutput(LogTarget().c_str());
        CreateRollingStats();
        ClearStatistics();
        BuildRows(TRUE);
        RestoreColumnWidths();
        RefreshRows(FALSE);
    } else if (wasOpen) {
        OpenLogOutput(LogTarget().c_str());
    }
}
