/*
 * Opens, feeds and closes the statistics log, and lets the user edit the limits of the selected
 * row. OpenLogOutput turns the settings into a port or file, and WriteLogLine sends it one piece
 * at a time. A failure in either stops the collection, sets the output to kLogNone and shows a
 * message. New limits go into m_tables, after which the state images are resized and the table is
 * rebuilt.
 */
#include "views/beamstats/BeamData.h"

#include "document/TavDoc.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "services/MessageBoxService.h"
#include "views/beamstats/LimitStateIcons.h"
#include "views/beamstats/MeasurementLimitsDlg.h"
#include "win32/Windows1252.h"

namespace {

constexpr int kStateCount = 4;
constexpr int kImageGrowStep = 3;
constexpr UINT ILC_COLOR = 0;

} // namespace

// Leaves m_logOutput as it is: with kLogNone set, WriteLogLine drops every later piece.
void CBeamData::StopLogging(UINT messageId)
{
    m_settings.logOutput = kLogNone;
    ShowMessageBox(LoadString(messageId), AfxGetAppName(), MB_OK);
}

void CBeamData::OpenLogOutput(LPCTSTR name)
{
    if (m_settings.logOutput == kLogNone) {
        return;
    }
    CloseLogOutput();
    const std::string target = name != nullptr ? name : "";
    const bool toPort = m_settings.logOutput == kLogPort;
    m_logLineCount = 0;
    // OpenFile replaces the count with the line feeds already in the file; a port starts from 0.
    m_logOutput = toPort ? LogOutput::OpenPort(target) : LogOutput::OpenFile(target, &m_logLineCount);
    if (!m_logOutput) {
        OnStopCollection();
        StopLogging(toPort ? IDS_LOG_PORT_FAILED : IDS_LOG_FILE_FAILED);
    }
}

void CBeamData::CloseLogOutput(LPCTSTR)
{
    m_logOutput.reset();
}

void CBeamData::WriteLogLine(LPCTSTR text, BOOL quote, BOOL header, std::uint32_t delimiter)
{
    if (!m_logOutput || m_settings.logOutput == kLogNone) {
        return;
    }
    const std::string piece = LogPiece(text != nullptr ? text : "", quote, header, delimiter, m_settings.shownStatistics);
    // An empty piece, as from an unquoted header, is nothing to write and not a failure.
    if (piece.empty() || m_logOutput->Write(Windows1252FromUtf8(piece))) {
        return;
    }
    OnStopCollection();
    m_logOutput.reset();
    // The message is chosen from logOutput before StopLogging overwrites it.
    StopLogging(m_settings.logOutput == kLogPort ? IDS_LOG_PORT_FAILED : IDS_LOG_FILE_FAILED);
}

void CBeamData::CreateStateImages(int size)
{
    m_stateImages.DeleteImageList();
    m_stateImages.Create(size, size, ILC_COLOR, kStateCount, kImageGrowStep);
    // The images are added in the order of LimitState's results 0 to 3, which RefreshRows' rows
    // use as image numbers.
    for (int state = 0; state < kStateCount; ++state) {
        m_stateImages.Add(LimitStateIcon(state, size));
    }
    m_list.SetImageList(&m_stateImages, LVSIL_SMALL);
}

void CBeamData::UpdateStateImageSize()
{
    if (!AnyLimitEnabled()) {
        m_stateImageSize = 1;
        CreateStateImages(1);
        return;
    }
    // The small images influence the row height, so the label is measured with 16 pixel ones in
    // place.
    CreateStateImages(16);
    RECT label{};
    const int height = m_list.GetItemRect(0, &label, LVIR_LABEL) ? label.bottom - label.top : 0;
    // A height of 20 gives 16, 24 gives 32 and 41 gives 48; a failed measurement counts as 0 and
    // gives 16.
    m_stateImageSize = height > 40 ? 48 : height > 20 ? 32 : 16;
    CreateStateImages(m_stateImageSize);
}

void CBeamData::OnListDoubleClick()
{
    EditRowLimits();
}

void CBeamData::OnListKeyDown()
{
    if (m_list.GetLastKeyDown() == VK_SPACE) {
        EditRowLimits();
    }
}

void CBeamData::EditRowLimits()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    // No selection gives -1, and an empty table has m_lastRow at -1, so both end here.
    if (row < 0 || row > m_list.m_lastRow) {
        return;
    }
    GetDocument()->PauseFor(500);
    CMeasurementLimitsDlg dialog(this);
    dialog.m_title = m_list.GetItemText(row, 0);
    dialog.m_min = m_tables->minLimit[row];
    dialog.m_max = m_tables->maxLimit[row];
    dialog.m_minOn = m_tables->minLimitOn[row] != 0 ? TRUE : FALSE;
    dialog.m_maxOn = m_tables->maxLimitOn[row] != 0 ? TRUE : FALSE;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_tables->minLimit[row] = dialog.m_min;
    m_tables->maxLimit[row] = dialog.m_max;
    m_tables->minLimitOn[row] = dialog.m_minOn != 0 ? 1 : 0;
    m_tables->maxLimitOn[row] = dialog.m_maxOn != 0 ? 1 : 0;
    UpdateStateImageSize();
    RebuildTable();
}
