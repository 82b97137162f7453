#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The modeless box that shows the document's signal notices.
class CBeamInfoDlg : public CDialog {
public:
    CBeamInfoDlg();

    // Builds and shows the box; when the rectangle is not empty the box keeps its own size, goes
    // to the rectangle's top left and is then moved into the area.
    BOOL Create(CWnd* parent, const RECT& placement, const RECT& area);

    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
