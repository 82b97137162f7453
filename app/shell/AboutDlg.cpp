/*
 * Fills the About box with its edition text and a working link.
 */
#include "shell/AboutDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

namespace {

constexpr const char* kMakerWebAddress = "https://www.quorvane.com";
constexpr const char* kEdition = "Viewer for Windows";

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches m_link to its control,
    // which SetURL then works on.
    CDialog::OnInitDialog();
    m_link.SetURL(kMakerWebAddress);
    SetDlgItemText(IDC_ABOUT_EDITION, kEdition);
    return TRUE;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}
