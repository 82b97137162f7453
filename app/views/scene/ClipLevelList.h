#pragma once

#include "mfc/CListBox.h"

#include <array>

// The owner-drawn list of clip levels: highest level first, each row with its colour swatch.
// A click on a swatch opens the colour dialog for that level; any click on a row selects it and
// tells the dialog (LBN_SELCHANGE), keys do not.
class CClipLevelList : public CListBox {
public:
    static constexpr int kCapacity = 64;

    // The position the level went to, -1 when a level of the same value is there already or the
    // list is full.
    int InsertLevel(const char* text, COLORREF color);
    // The levels left, -1 for a bad index.
    int DeleteLevel(int index);
    // 0xFFFFFFFF for a bad index.
    COLORREF GetLevelColor(int index) const;

protected:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    // The swatch at the left end of a row: two scroll-bar widths wide, the row's height.
    static RECT SwatchOf(const RECT& row);

    std::array<COLORREF, kCapacity> colors_{};
};
