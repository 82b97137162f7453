#pragma once

#include "mfc/CDialog.h"
#include "win32/WinTypes.h"

class CBrimlow32Doc;

// The modeless Computed Cross Sections box of the cross-section mode: the reference direction
// (3D centroid, 3D peak or a direction of the user's) and the turn of the sections away from the
// principal axes. Display Profiles recomputes both sections. Close and the close box leave the
// mode; Escape only hides the box.
class CCrossSectionsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CCrossSectionsDlg(CBrimlow32Doc* doc);

    float m_offsetAngle = 0.0f; // degrees
    float m_userTheta = 0.0f;
    float m_userPhi = 0.0f;
    CBrimlow32Doc* m_pDoc;
    WORD m_reference = 0; // 0 centroid, 1 peak, 2 user direction

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void OnReferenceCentroid();
    void OnReferencePeak();
    void OnReferenceUser();
    void OnDisplayProfiles();
    void SetReference(WORD reference);
    void LeaveMode();
};
