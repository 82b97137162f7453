/*
 * Fills a list with fixed scan counts and preselects the one that matches the number at the start
 * of m_selected.
 */
#include "document/dialogs/AzimuthScansDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

#include <cstdlib>
#include <iterator>

namespace {

struct AzimuthChoice {
    int count;
    const char* text;
};

constexpr AzimuthChoice kChoices[] = {
    {10, " 10    (18.0\u00B0)"}, {20, " 20    ( 9.0\u00B0)"}, {50, " 50    ( 3.6\u00B0)"},
    {100, "100    ( 1.8\u00B0)"}, {200, "200    ( 0.9\u00B0)"},
};

// A count missing from the table, such as 30 or the 0 of unreadable text, falls back to the first
// entry, 10 scans.
int ChoiceIndexOf(int count)
{
    for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) {
        if (kChoices[i].count == count) {
            return i;
        }
    }
    return 0;
}

} // namespace

CAzimuthScansDlg::CAzimuthScansDlg(CWnd* parent) : CDialog(IDD_AZIMUTH_SCANS, parent) {}

BOOL CAzimuthScansDlg::OnInitDialog()
{
    CDialogControl* list = GetDlgItem(IDC_AZIMUTH_SCANS);
    for (const AzimuthChoice& choice : kChoices) {
        list->AddString(choice.text);
    }
    // atoi skips leading blanks and stops after the digits, so "50" and the full item text both
    // give 50, index 2.
    const int count = std::atoi(m_selected.c_str());
    CDialog::OnInitDialog();
    list->SetCurSel(ChoiceIndexOf(count));
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CAzimuthScansDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_AZIMUTH_SCANS, m_selected);
}
