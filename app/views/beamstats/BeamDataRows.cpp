/*
 * Builds the rows of the table and fills them with the statistics of each sample, sending the same
 * texts to the log. Both BuildRows and RefreshRows walk the settings afresh, and a row's place in
 * that walk indexes the list, m_tables and m_rollingStats alike. After a change of settings the
 * rows must therefore be built again before they are refreshed.
 */
#include "views/beamstats/BeamData.h"

#include "document/TavDoc.h"
#include "resources/BeamStatisticsIds.h"
#include "views/beamstats/BeamRowStatistics.h"
#include "views/beamstats/BeamRowTable.h"

std::vector<BeamRow> CBeamData::CurrentRows()
{
    return WalkBeamRows(m_settings, *GetDocument());
}

void CBeamData::BuildRows(BOOL writeLogHeader)
{
    BuildColumns(writeLogHeader);
    const std::vector<BeamRow> rows = CurrentRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        AddRow(static_cast<int>(row), rows[row].name, rows[row].code, writeLogHeader, -1);
    }
    // No rows give -1, which the loops and range checks on m_lastRow take as empty.
    m_list.m_lastRow = static_cast<int>(rows.size()) - 1;
    m_list.FitColumnsToCells();
    if (writeLogHeader) {
        // Empty text with delimiter 1 is a bare line end, which closes the header line.
        WriteLogLine("", FALSE, FALSE, 1);
    }
}

void CBeamData::AddRow(int row, const CString& name, int code, BOOL writeLogHeader, int image)
{
    for (int j = 0; j <= m_list.m_previousLastRow; ++j) {
        if (m_list.m_previousCodes[j] == code) {
            // Limits follow a row's code when its position changes. A code occurs twice when both
            // axes are shown, so a used entry is zeroed: with old codes 25, 25 the first new row
            // takes entry 0 and the second entry 1.
            m_list.m_previousCodes[j] = 0;
            m_tables->TakeSavedLimits(row, j);
            break;
        }
    }
    m_list.m_codes[row] = code;
    m_list.SetCellText(row, 0, name.c_str(), image);
    if (writeLogHeader) {
        WriteLogLine(name.c_str(), TRUE, TRUE, m_settings.delimiter);
    }
}

void CBeamData::RefreshRows(BOOL newSample)
{
    // The count moves only while a file is open for logging; the tests before the increment keep a
    // port out of it.
    if (m_settings.logOutput == kLogFile && m_logOutput && ++m_logLineCount >= kLogLineLimit) {
        StopLogging(IDS_LOG_TOO_MANY_SAMPLES);
    }
    CTavDoc* doc = GetDocument();
    if (newSample && m_settings.logTime) {
        char time[32] = {};
        doc->GetTimeString(time);
        WriteLogLine(time, FALSE, FALSE, m_settings.delimiter);
    }
    m_list.SetRedraw(FALSE);
    const std::vector<BeamRow> rows = CurrentRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const float value = BeamRowValue(m_settings, *doc, rows[row].code, rows[row].axis);
        UpdateRow(value, newSample, rows[row].precisionClass, static_cast<int>(row));
    }
    if (newSample) {
        WriteLogLine("", FALSE, FALSE, 1);
    }
    if (!rows.empty()) {
        UpdateTitle();
    }
    m_list.FitColumnsToCells();
    m_list.SetRedraw(TRUE);
}

void CBeamData::UpdateRow(float value, BOOL accumulate, int precisionClass, int row)
{
    const std::uint32_t n = m_settings.samplesTaken;
    // Without a sample there is nothing to show, and SummedNumbers would divide by zero.
    if (n == 0) {
        return;
    }
    BeamRowNumbers numbers{};
    if (m_settings.statisticsMode == kStatisticsRolling) {
        CRunningStats* window = m_rollingStats[static_cast<std::size_t>(row)].get();
        if (accumulate) {
            // Only a new sample needs the window; a repaint reads the numbers kept in the tables.
            if (window == nullptr) {
                return;
            }
            AccumulateRolling(*m_tables, row, value, *window);
        }
        numbers = RollingNumbers(*m_tables, row);
    } else {
        if (accumulate) {
            AccumulateSample(*m_tables, row, value, n);
        }
        numbers = SummedNumbers(*m_tables, row, n);
    }
    // Judges the value that the accumulation above has just stored, so it must follow it.
    m_list.SetRowImage(row, LimitState(*m_tables, row));
    const std::vector<CString> cells = RowCellTexts(numbers, *m_tables, row, precisionClass, m_settings.shownStatistics);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // Column 0 holds the row name, so the statistics start at column 1.
        m_list.SetCellText(row, static_cast<int>(c) + 1, cells[c].c_str());
        if (accumulate) {
            WriteLogLine(cells[c].c_str(), FALSE, FALSE, m_settings.delimiter);
        }
    }
}
