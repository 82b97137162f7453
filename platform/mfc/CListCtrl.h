#pragma once

#include "mfc/CFont.h"
#include "mfc/CWnd.h"
#include "mfc/GdiTypes.h"

class CImageList;
class QStandardItemModel;
class QTreeView;

// Window styles of a child control, and the styles and notifications of a report list.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_INFOTIP = 0x0400;
constexpr DWORD LVS_EX_TWOCLICKACTIVATE = 0x0080;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVSIL_SMALL = 1;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr int LVIR_LABEL = 2;
// Notification codes, sent to the parent in the high word of WM_COMMAND as the other controls do.
constexpr WORD NM_DBLCLK = static_cast<WORD>(-3);
constexpr WORD NM_RCLICK = static_cast<WORD>(-5);
constexpr WORD LVN_KEYDOWN = static_cast<WORD>(-155);
constexpr UINT VK_SPACE = 0x20;

// A report-style list: columns with headings, rows of cells, a small image before the first cell
// of each row. Double click, right click and key presses are sent to the parent window; the key of
// the last LVN_KEYDOWN is kept for its handler.
class CListCtrl : public CWnd {
public:
    CListCtrl();
    ~CListCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetExtendedStyle(DWORD style);

    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int index);
    int GetColumnCount() const;
    CString GetColumnHeading(int index) const;
    int GetColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width);
    // The pixel width of a text in the heading font.
    int GetStringWidth(const char* text) const;
    // The width the widest cell of a column takes shown whole, its margins and image included.
    int GetCellsWidth(int column) const;

    // Inserts a row with its first cell; its index, -1 on a failure.
    int InsertItem(int row, const char* text, int image = -1);
    BOOL SetItemText(int row, int column, const char* text);
    CString GetItemText(int row, int column) const;
    BOOL SetItemImage(int row, int image);
    int GetItemImage(int row) const;
    int GetItemCount() const;
    BOOL DeleteAllItems();
    // The first row after `after` in the given state (LVNI_SELECTED); -1 when none.
    int GetNextItem(int after, UINT flags) const;
    BOOL SetItemState(int row, BOOL selected);
    BOOL GetItemRect(int row, RECT* rect, int code) const;

    // The list keeps the image list's pointer; the owner keeps the list alive.
    CImageList* SetImageList(CImageList* images, int kind);
    void SetFont(const CFont* font, BOOL redraw = TRUE);
    // The font last given, or null.
    const CFont* GetFont() const { return font_; }
    void SetRedraw(BOOL redraw);

    UINT GetLastKeyDown() const { return lastKey_; }

    QTreeView* View() const;

private:
    class EventFilter;

    void ApplyImage(int row);

    QStandardItemModel* model_ = nullptr;
    CImageList* images_ = nullptr;
    const CFont* font_ = nullptr;
    UINT lastKey_ = 0;
    std::unique_ptr<EventFilter> filter_;
};
