#include "document/dialogs/BeamInfoDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

#include <algorithm>

CBeamInfoDlg::CBeamInfoDlg() : CDialog(IDD_BEAM_INFO) {}

BOOL CBeamInfoDlg::Create(CWnd* parent, const RECT& placement, const RECT& area)
{
    if (!CDialog::Create(IDD_BEAM_INFO, parent)) {
        return FALSE;
    }
    // Shown first, so that its own size includes the frame the window system gives it.
    ShowWindow(SW_SHOW);
    if (!IsRectEmpty(placement)) {
        RECT own{};
        GetWindowRect(&own);
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        // First left and up, then right and down: a box larger than the area keeps its top left.
        int x = std::min<int>(placement.left, area.right - width);
        int y = std::min<int>(placement.top, area.bottom - height);
        x = std::max<int>(x, area.left);
        y = std::max<int>(y, area.top);
        MoveWindow(x, y, width, height);
    }
    return TRUE;
}

void CBeamInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BEAM_INFO_TEXT, m_text);
}
