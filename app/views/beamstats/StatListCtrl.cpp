/*
 * Extends the list control with columns sized to their text and with cell writes in which column 0
 * creates the row.
 */
#include "views/beamstats/StatListCtrl.h"

namespace {

constexpr int kHeadingMargin = 15;
constexpr std::size_t kHeadingChars = 32;

} // namespace

int CStatListCtrl::InsertColumnAutoWidth(const char* text, int index)
{
    return InsertColumn(index, text, LVCFMT_LEFT, GetStringWidth(text) + kHeadingMargin);
}

void CStatListCtrl::FitColumnsToCells()
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int fitting = GetCellsWidth(column) + kHeadingMargin;
        // Widths only grow: with a widest cell of 60, a column at 70 goes to 75 and one at 90
        // stays.
        if (GetColumnWidth(column) < fitting) {
            SetColumnWidth(column, fitting);
        }
    }
}

CString CStatListCtrl::GetColumnText(int index) const
{
    return GetColumnHeading(index).substr(0, kHeadingChars);
}

void CStatListCtrl::SetCellText(int row, int column, const char* text, int image)
{
    // A row comes into being through its column 0, so that cell is written before the row's
    // others.
    if (column == 0) {
        InsertItem(row, text, image);
        return;
    }
    SetItemText(row, column, text);
    if (image != -1) {
        SetItemImage(row, image);
    }
}

void CStatListCtrl::SetRowImage(int row, int image)
{
    SetItemImage(row, image);
}
