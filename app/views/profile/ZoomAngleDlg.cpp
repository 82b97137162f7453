#include "views/profile/ZoomAngleDlg.h"

#include "mfc/DataExchange.h"
#include "resources/DialogIds.h"

#include <cmath>

namespace {

const char* const kGridSteps[] = {"1", "2", "5", "10"};
constexpr int kDefaultGridStep = 3;
constexpr float kMaxRange = 180.0F;
constexpr int kMaxOffset = 90;

// The offset cut to whole degrees; anything far outside the limits stands as just outside them.
int TruncatedOffset(float offset)
{
    const float whole = std::trunc(offset);
    if (whole < static_cast<float>(-kMaxOffset - 1)) {
        return -kMaxOffset - 1;
    }
    return whole > static_cast<float>(kMaxOffset + 1) ? kMaxOffset + 1 : static_cast<int>(whole);
}

} // namespace

const MessageMap& CZoomAngleDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CZoomAngleDlg, CDialog>().Build();
    return map;
}

CZoomAngleDlg::CZoomAngleDlg(CWnd* parent) : CDialog(IDD_ZOOM_ANGLE, parent) {}

BOOL CZoomAngleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogControl* grid = GetDlgItem(IDC_ZOOM_GRID);
    int selected = kDefaultGridStep;
    for (int step = 0; step < static_cast<int>(std::size(kGridSteps)); ++step) {
        grid->AddString(kGridSteps[step]);
        if (m_gridText == kGridSteps[step]) {
            selected = step;
        }
    }
    grid->SetCurSel(selected);
    return TRUE;
}

// A range of 0 would leave no window to map angles into, so it is refused with the others.
void CZoomAngleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_ZOOM_GRID, m_gridText);
    DDX_Text(pDX, IDC_ZOOM_RANGE, m_range);
    DDV_MinMaxFloat(pDX, m_range, 0.0F, kMaxRange);
    if (pDX->m_bSaveAndValidate && m_range <= 0.0F) {
        pDX->Fail("Please enter a number above 0 and at most 180.");
    }
    DDX_Text(pDX, IDC_ZOOM_OFFSET, m_offset);
    DDV_MinMaxInt(pDX, TruncatedOffset(m_offset), -kMaxOffset, kMaxOffset);
}
