/*
 * Holds the user's input to a progress box and turns its button into a stop request, a flag on the
 * document; nothing here ends the acquisition or closes the box.
 */
#include "document/dialogs/AcqProgressDlg.h"

#include "document/BrimlowDoc.h"
#include "resources/DialogIds.h"

const MessageMap& CAcqProgressDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CAcqProgressDlg, CDialog>()
                                      .OnCommand(IDC_CANCEL_ACQUISITION, &CAcqProgressDlg::OnCancelAcquisition)
                                      .Build();
    return map;
}

CAcqProgressDlg::CAcqProgressDlg() : CDialog(IDD_ACQ_PROGRESS) {}

BOOL CAcqProgressDlg::OnInitDialog()
{
    KeepInputToItself();
    return CDialog::OnInitDialog();
}

void CAcqProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Ties m_progress to the bar, so the member can drive it only after the first exchange.
    DDX_Control(pDX, IDC_ACQ_PROGRESS, m_progress);
}

void CAcqProgressDlg::OnCancelAcquisition()
{
    if (m_pDoc != nullptr) {
        m_pDoc->m_cancel3D = 1;
    }
}

void CAcqProgressDlg::OnOK() {}

void CAcqProgressDlg::OnCancel() {}
