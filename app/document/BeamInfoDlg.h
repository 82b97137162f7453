#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The modeless box that shows the document's signal notices.
class CBeamInfoDlg : public CDialog {
public:
    CBeamInfoDlg();

    // Builds the box; when the rectangle is not empty it keeps its own size, goes to the
    // rectangle's top left and is then moved into (0, 0, area width, area height). Shown either way.
    BOOL Create(CWnd* parent, const RECT& placement, const RECT& area);

    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
