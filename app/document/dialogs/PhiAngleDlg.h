#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The modal Phi Angle box: the azimuth of the scan plane in steps of 0.225 degrees from -90 to
// 90. Its OK button starts disabled.
class CPhiAngleDlg : public CDialog {
public:
    static constexpr int kEntryCount = 801;

    explicit CPhiAngleDlg(CWnd* parent = nullptr);

    // The entry that shows phi: the nearest step, held to the ends of the list.
    static int EntryIndexOf(float phi);
    static float EntryPhi(int index);

    float m_phi = 0.0f; // degrees
    CString m_selected;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
