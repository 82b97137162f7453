/*
 * Lists the azimuths of a 3D set and passes the index of the chosen one to the document, which
 * shows that scan.
 */
#include "document/dialogs/ReplayDlg.h"

#include "document/BrimlowDoc.h"
#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"
#include "win32/CLocaleFormat.h"

const MessageMap& CReplayDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CReplayDlg, CDialog>()
                                      .OnNotify(IDC_REPLAY_PHI, CBN_SELCHANGE, &CReplayDlg::OnSelectScan)
                                      .Build();
    return map;
}

CReplayDlg::CReplayDlg(CBrimlow32Doc* doc, WORD azimuthScans)
    : CDialog(IDD_REPLAY), m_pDoc(doc), m_azimuthScans(azimuthScans)
{
}

// Spreads n steps over 180 degrees from -90; n must not be 0. With n = 10, scan 0 lies at -90,
// scan 5 at 0 and scan 10 at 90.
float CReplayDlg::ScanAzimuth(int i, int n)
{
    return static_cast<float>(i) * 180.0f / static_cast<float>(n) - 90.0f;
}

BOOL CReplayDlg::OnInitDialog()
{
    CDialogControl* list = GetDlgItem(IDC_REPLAY_PHI);
    // The end is included, so n steps give n + 1 entries.
    for (int i = 0; i <= m_azimuthScans; ++i) {
        list->AddString(FormatInCLocale("%.3f", ScanAzimuth(i, m_azimuthScans)).c_str());
    }
    CDialog::OnInitDialog();
    // The middle entry is 0 degrees when the count is even.
    list->SetCurSel(m_azimuthScans / 2);
    return TRUE;
}

void CReplayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_REPLAY_PHI, m_selected);
}

void CReplayDlg::OnSelectScan()
{
    if (m_pDoc != nullptr) {
        m_pDoc->ShowReplayScan(GetDlgItem(IDC_REPLAY_PHI)->GetCurSel());
    }
}

void CReplayDlg::OnOK() {}

void CReplayDlg::OnCancel()
{
    if (m_pDoc != nullptr) {
        // The box does not close itself; the document ends the mode.
        m_pDoc->LeaveReplay();
    }
}
