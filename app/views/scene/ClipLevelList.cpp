/*
 * Keeps clip levels as sorted list-box rows, with their colours in a parallel array. The row text
 * is the only record of a level's value, so each comparison parses it again. Inserting and
 * deleting shift the colours together with the rows, and drawing and clicking find a colour by its
 * row index. Adding or removing rows through the base class alone would pair levels with the wrong
 * colours.
 */
#include "views/scene/ClipLevelList.h"

#include "mfc/CColorDialog.h"
#include "mfc/CDC.h"
#include "mfc/SystemMetrics.h"
#include "views/scene/ClipLevelText.h"
#include "win32/MessageBoxStyles.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kTextGap = 10;

} // namespace

RECT CClipLevelList::SwatchOf(const RECT& row)
{
    return {row.left, row.top, row.left + 2 * GetSystemMetrics(SM_CXVSCROLL), row.bottom};
}

int CClipLevelList::InsertLevel(const char* text, COLORREF color)
{
    // A text that ParseClipLevel does not accept is refused with -1, just like a full list.
    const std::int32_t value = ParseClipLevel(text);
    if (value < 0 || GetCount() >= kCapacity) {
        return -1;
    }
    int position = GetCount();
    for (int index = 0; index < GetCount(); ++index) {
        const std::int32_t listed = ParseClipLevel(GetText(index));
        if (listed == value) {
            return -1;
        }
        // The first smaller level marks the place: with 90.0%, 50.0% and 10.0% listed, 70.0% goes
        // to position 1.
        if (listed < value) {
            position = index;
            break;
        }
    }
    // Runs backwards because source and target overlap, and before InsertString because GetCount
    // must still give the old count.
    std::copy_backward(colors_.begin() + position, colors_.begin() + GetCount(), colors_.begin() + GetCount() + 1);
    colors_[static_cast<std::size_t>(position)] = color;
    return InsertString(position, text);
}

int CClipLevelList::DeleteLevel(int index)
{
    if (index < 0 || index >= GetCount()) {
        return -1;
    }
    // Has to come before DeleteString, or the reduced count would leave out the last colour.
    std::copy(colors_.begin() + index + 1, colors_.begin() + GetCount(), colors_.begin() + index);
    return DeleteString(static_cast<UINT>(index));
}

COLORREF CClipLevelList::GetLevelColor(int index) const
{
    return index >= 0 && index < GetCount() ? colors_[static_cast<std::size_t>(index)] : 0xFFFFFFFF;
}

void CClipLevelList::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const int index = static_cast<int>(drawItem->itemID);
    if (index >= GetCount()) {
        return;
    }
    CDC& dc = *drawItem->pDC;
    const RECT& item = drawItem->rcItem;
    const RECT swatch = SwatchOf(item);

    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    CBrush black;
    black.CreateSolidBrush(kBlack);
    CBrush background;
    background.CreateSolidBrush(selected ? kBlack : kWhite);
    const RECT bar{swatch.right, item.top, item.right, item.bottom};
    dc.FillRect(&bar, &background);

    CBrush fill;
    fill.CreateSolidBrush(colors_[static_cast<std::size_t>(index)]);
    dc.FrameRect(&swatch, &black);
    const RECT inside{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
    dc.FillRect(&inside, &fill);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(selected ? kWhite : kBlack);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Centres the text in the row: in a row 20 high, text 14 high starts 3 below the top.
    const int top = item.top + (item.bottom - item.top - static_cast<int>(metrics.tmHeight)) / 2;
    dc.TextOut(swatch.right + kTextGap, top, GetText(index));
}

void CClipLevelList::OnLButtonDown(UINT flags, POINT point)
{
    BOOL outside = FALSE;
    const int index = static_cast<int>(ItemFromPoint(point, outside));
    RECT row{};
    if (!outside && GetItemRect(index, &row) != LB_ERR && PtInRect(SwatchOf(row), point)) {
        CColorDialog dialog(colors_[static_cast<std::size_t>(index)], CC_FULLOPEN | CC_SHOWHELP | CC_RGBINIT, this);
        if (dialog.DoModal() == IDOK) {
            colors_[static_cast<std::size_t>(index)] = dialog.GetColor();
        }
        // Selecting and notifying come after the dialog has closed, so a parent that asks
        // GetLevelColor gets the new colour.
        SetCurSel(index);
        NotifyParent(LBN_SELCHANGE);
    } else if (!outside) {
        SetCurSel(index);
        NotifyParent(LBN_SELCHANGE);
    } else {
        CListBox::OnLButtonDown(flags, point);
    }
    Invalidate();
}
