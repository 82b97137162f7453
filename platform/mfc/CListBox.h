#pragma once

#include "mfc/CFont.h"
#include "mfc/CWnd.h"

#include <vector>

class CDC;
class OwnerDrawListWidget;

// List box styles and answers.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr int LB_ERR = -1;

// What DrawItem is asked to draw.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;

// One row to draw: the context to draw with (the list's font selected), the row and its state.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    CDC* pDC;
    RECT rcItem;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// A list box of text rows of one height, created at run time inside a parent window. Every paint
// redraws the visible rows from the top one through DrawItem, which an owner-drawn list overrides.
// A click selects the row under it and, with LBS_NOTIFY, notifies the parent (LBN_SELCHANGE); the
// program's own calls notify nobody.
class CListBox : public CWnd {
public:
    CListBox() = default;

    // The rectangle is in the parent's client coordinates.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const { return static_cast<int>(texts_.size()); }
    // The position taken (index -1 appends), LB_ERR for a position past the end.
    int InsertString(int index, const char* text);
    int AddString(const char* text) { return InsertString(-1, text); }
    // The rows left, LB_ERR for a bad index.
    int DeleteString(UINT index);
    // LB_ERR for a bad index.
    int GetText(int index, CString& text) const;
    CString GetText(int index) const;
    // LB_ERR when nothing is selected.
    int GetCurSel() const { return selection_; }
    // -1 clears the selection; LB_ERR for a bad index (the selection is then cleared too).
    int SetCurSel(int index);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetItemHeight(int index) const;
    // The row's rectangle in client coordinates, whether or not it is visible; LB_ERR for a bad
    // index.
    int GetItemRect(int index, RECT* rect) const;
    // The row under a client point (the nearest when none), with `outside` set when no row is
    // under it.
    UINT ItemFromPoint(POINT point, BOOL& outside) const;

protected:
    // Draws one row; the list box's own drawing shows the text, selected rows inverted.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

    void OnPaint() override;
    // The system's handling: the row under the point becomes the selection.
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    OwnerDrawListWidget* ListWidget() const;
    void Step(int delta);
    void Select(int index);

    DWORD style_ = 0;
    CFont font_;
    std::vector<CString> texts_;
    int selection_ = LB_ERR;
};
