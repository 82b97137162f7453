#pragma once

#include "mfc/CDialog.h"

// The Zoom Angle dialog of the profile views: the width and centre of the angle window and the
// grid step ("1", "2", "5" or "10"; any other step opens on "10").
class CZoomAngleDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CZoomAngleDlg(CWnd* parent = nullptr);

    CString m_gridText;
    float m_range = 0;
    float m_offset = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
