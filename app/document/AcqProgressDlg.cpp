/*
 * Shows acquisition progress and turns its cancel button into a flag on the document; the box
 * itself stops nothing.
 */
#include "document/AcqProgressDlg.h"

#include "document/BrimlowDoc.h"
#include "resources/DialogIds.h"

CAcqProgressDlg::CAcqProgressDlg() : CDialog(IDD_ACQ_PROGRESS) {}

BOOL CAcqProgressDlg::OnInitDialog()
{
    KeepInputToItself();
    return CDialog::OnInitDialog();
}

void CAcqProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACQ_PROGRESS, m_progress);
}

BOOL CAcqProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CANCEL_ACQUISITION && HIWORD(wParam) == BN_CLICKED) {
        if (m_pDoc != nullptr) {
            m_pDoc->m_cancel3D = 1;
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Enter and Escape would end the dialog through the base handlers, so both overrides are empty.
void CAcqProgressDlg::OnOK() {}

void CAcqProgressDlg::OnCancel() {}
