/*
 * Lets the user pick a reference direction and an offset angle, then hands them to the document,
 * which computes the sections. The box starts from the document's stored reference and user
 * direction. The radio buttons change only the box's own copy; the document learns of a choice
 * when Display Profiles is pressed. Both ways of closing the box go through LeaveMode, which
 * leaves the rest to the document.
 */
#include "document/dialogs/CrossSectionsDlg.h"

#include "document/BrimlowDoc.h"
#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

namespace {

constexpr WORD kReferenceUser = 2;

// A value other than 0 or 1 selects the user radio button.
UINT RadioOf(WORD reference)
{
    return reference == 0 ? IDC_REFERENCE_CENTROID : reference == 1 ? IDC_REFERENCE_PEAK : IDC_REFERENCE_USER;
}

} // namespace

const MessageMap& CCrossSectionsDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CCrossSectionsDlg, CDialog>()
                                      .OnCommand(IDC_REFERENCE_CENTROID, &CCrossSectionsDlg::OnReferenceCentroid)
                                      .OnCommand(IDC_REFERENCE_PEAK, &CCrossSectionsDlg::OnReferencePeak)
                                      .OnCommand(IDC_REFERENCE_USER, &CCrossSectionsDlg::OnReferenceUser)
                                      .OnCommand(IDC_DISPLAY_PROFILES, &CCrossSectionsDlg::OnDisplayProfiles)
                                      .OnCommand(IDCLOSE, &CCrossSectionsDlg::LeaveMode)
                                      .Build();
    return map;
}

CCrossSectionsDlg::CCrossSectionsDlg(CBrimlow32Doc* doc) : CDialog(IDD_CROSS_SECTIONS), m_pDoc(doc) {}

BOOL CCrossSectionsDlg::OnInitDialog()
{
    if (m_pDoc != nullptr) {
        // Loaded before the base call, whose exchange writes the angle members into the edits.
        m_reference = m_pDoc->GetCrossSectionReference();
        m_pDoc->GetUserDirection(&m_userTheta, &m_userPhi);
    }
    CheckRadioButton(IDC_REFERENCE_CENTROID, IDC_REFERENCE_USER, RadioOf(m_reference));
    SetReference(m_reference);
    return CDialog::OnInitDialog();
}

void CCrossSectionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Each range check directly follows the exchange of its value, because a failed check sends
    // the focus back to the control exchanged last.
    DDX_Text(pDX, IDC_CROSS_OFFSET, m_offsetAngle);
    DDV_MinMaxFloat(pDX, m_offsetAngle, -90.0f, 90.0f);
    DDX_Text(pDX, IDC_USER_THETA, m_userTheta);
    DDV_MinMaxFloat(pDX, m_userTheta, -135.0f, 135.0f);
    DDX_Text(pDX, IDC_USER_PHI, m_userPhi);
    DDV_MinMaxFloat(pDX, m_userPhi, -90.0f, 90.0f);
}

void CCrossSectionsDlg::SetReference(WORD reference)
{
    m_reference = reference;
    const BOOL user = reference == kReferenceUser;
    GetDlgItem(IDC_USER_THETA)->EnableWindow(user);
    GetDlgItem(IDC_USER_PHI)->EnableWindow(user);
}

void CCrossSectionsDlg::OnReferenceCentroid()
{
    SetReference(0);
}

void CCrossSectionsDlg::OnReferencePeak()
{
    SetReference(1);
}

void CCrossSectionsDlg::OnReferenceUser()
{
    SetReference(kReferenceUser);
}

void CCrossSectionsDlg::OnDisplayProfiles()
{
    // A failed exchange, such as an offset of 95, stops here, so the document keeps its reference
    // and direction unchanged.
    if (!UpdateData(TRUE) || m_pDoc == nullptr) {
        return;
    }
    // The reference and direction go in first, since the recomputation is passed only the offset.
    m_pDoc->SetCrossSectionReference(m_reference);
    if (m_reference == kReferenceUser) {
        m_pDoc->SetUserDirection(m_userTheta, m_userPhi);
    }
    m_pDoc->RecomputeCrossSections(m_offsetAngle);
}

// Empty so that Enter does not end the box.
void CCrossSectionsDlg::OnOK() {}

void CCrossSectionsDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CCrossSectionsDlg::OnClose()
{
    LeaveMode();
}

void CCrossSectionsDlg::LeaveMode()
{
    if (m_pDoc != nullptr) {
        m_pDoc->LeaveCrossSections();
    }
}
