/*
 * Covers the start and end of the measurement document's life. Construction sets phi, buffers,
 * theta table and acquisition state before it looks for a main window, and goes on without one.
 * Destruction closes the notice box and frees the buffers, then has the main frame save
 * preferences under the document's path.
 */
#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"
#include "document/UpdateCode.h"
#include "document/dialogs/AcqProgressDlg.h"
#include "document/dialogs/BeamInfoDlg.h"
#include "document/dialogs/CrossSectionsDlg.h"
#include "document/dialogs/ReplayDlg.h"
#include "mfc/CWnd.h"
#include "resources/StringIds.h"
#include "win32/MessageBoxStyles.h"

#include <new>

CBrimlow32Doc* CBrimlow32Doc::CreateObject()
{
    return new (std::nothrow) CBrimlow32Doc;
}

CBrimlow32Doc::CBrimlow32Doc()
{
    SetPhi(m_settings.phi);
    AllocateBuffers();
    BuildThetaTable();
    m_cardPresent = 0;
    m_collect = 0;
    ResetDaq();
    if (CWnd* main = GetMainWnd()) {
        m_hMainWnd = main->GetSafeHwnd();
    }
    SetFinePosition(0, 0.0f);
    UpdateStatusBar();
}

CBrimlow32Doc::~CBrimlow32Doc()
{
    m_cardPresent = 0;
    CloseBeamInfo();
    FreeBuffers();
    // With an empty path there is nothing to save the preferences under, so they are skipped, as
    // they are without a main frame.
    if (!GetPathName().empty()) {
        if (MainFrameServices* frame = GetMainFrameServices()) {
            frame->SavePreferences(GetPathName().c_str());
        }
    }
}

BOOL CBrimlow32Doc::OnNewDocument()
{
    if (!CTavDoc::OnNewDocument()) {
        return FALSE;
    }
    IvfOnNewDocument();
    SetTitle("Untitled");
    return TRUE;
}

void CBrimlow32Doc::SetCollect(BOOL /*on*/) {}

void CBrimlow32Doc::OnResetViews()
{
    if (ShowFrameMessage(IDS_RESET_VIEWS_QUESTION, IDS_PROCEDURE_WARNING, MB_YESNO | MB_ICONSTOP) == IDYES) {
        UpdateAllViews(nullptr, MAKELONG(UM_PARAMETERS_CHANGED, 0));
    }
}
