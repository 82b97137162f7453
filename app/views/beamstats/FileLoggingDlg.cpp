/*
 * Asks one question and leaves the answer in m_result. Both buttons end the box with IDOK, so only
 * m_result tells them apart; if neither is pressed, it keeps its initial kCancelled.
 */
#include "views/beamstats/FileLoggingDlg.h"

#include "mfc/MessageMap.h"
#include "resources/BeamStatisticsIds.h"

const MessageMap& CFileLoggingDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CFileLoggingDlg, CDialog>()
                                      .OnCommand(IDC_FILE_APPEND, &CFileLoggingDlg::OnAppend)
                                      .OnCommand(IDC_FILE_OVERWRITE, &CFileLoggingDlg::OnOverwrite)
                                      .Build();
    return map;
}

CFileLoggingDlg::CFileLoggingDlg(CWnd* parent) : CDialog(IDD_FILE_LOGGING, parent) {}

void CFileLoggingDlg::OnAppend()
{
    m_result = kAppend;
    EndDialog(IDOK);
}

void CFileLoggingDlg::OnOverwrite()
{
    m_result = kOverwrite;
    EndDialog(IDOK);
}
