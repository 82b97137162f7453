/*
 * Implements a list box whose texts and selection live here, while an OwnerDrawListWidget holds
 * the scroll position and row geometry. Inserting and deleting adjust the selection and pass the
 * new row count to the widget. Clicks and selection steps go through Select, which scrolls the row
 * into view, and then notify the parent if the style asks for it. OnPaint draws the rows in view
 * through DrawItem.
 */
#include "mfc/CListBox.h"

#include "mfc/CPaintDC.h"
#include "mfc/OwnerDrawListWidget.h"

#include <QFontInfo>
#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kWindowColor = RGB(255, 255, 255);
constexpr COLORREF kBorderColor = RGB(128, 128, 128);
constexpr COLORREF kHighlightColor = RGB(0, 0, 128);

LOGFONT LogFontOf(const QFont& font)
{
    LOGFONT logFont{};
    // A negative lfHeight means character height rather than cell height, which matches the pixel
    // size Qt reports.
    logFont.lfHeight = -QFontInfo(font).pixelSize();
    logFont.lfWeight = FW_NORMAL;
    const QByteArray family = font.family().toUtf8();
    // The structure starts zeroed and the last byte is never written, so a family name that is cut
    // short still ends in a null.
    std::strncpy(logFont.lfFaceName, family.constData(), LF_FACESIZE - 1);
    return logFont;
}

} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The parent must already have a widget, and a list box that has a window cannot be created
    // again.
    if (parent == nullptr || parent->Widget() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    style_ = style;
    auto* widget = new OwnerDrawListWidget(parent->Widget());
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    widget->onSelectionStep = [this](int delta) { Step(delta); };
    const LOGFONT logFont = LogFontOf(widget->font());
    font_.CreateFontIndirect(&logFont);
    if (!CreateWindowHandle(widget, parent, id)) {
        // Without a window handle the widget is still this function's to delete.
        delete widget;
        return FALSE;
    }
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

OwnerDrawListWidget* CListBox::ListWidget() const
{
    // The unchecked cast relies on Create, which attaches an OwnerDrawListWidget; before that the
    // result is null.
    return static_cast<OwnerDrawListWidget*>(Widget());
}

int CListBox::InsertString(int index, const char* text)
{
    if (index > GetCount()) {
        return LB_ERR;
    }
    // A negative index appends. An index equal to the count does too, and anything larger was
    // refused above.
    const int position = index < 0 ? GetCount() : index;
    texts_.insert(texts_.begin() + position, text != nullptr ? text : "");
    // The selection follows its text: with row 2 selected, inserting at 1 moves it to 3. No
    // selection is -1, below every position, and stays as it is.
    if (selection_ >= position) {
        ++selection_;
    }
    if (OwnerDrawListWidget* widget = ListWidget()) {
        widget->SetRowCount(GetCount());
    }
    return position;
}

int CListBox::DeleteString(UINT index)
{
    if (index >= texts_.size()) {
        return LB_ERR;
    }
    const int position = static_cast<int>(index);
    texts_.erase(texts_.begin() + position);
    // Deleting the selected row clears the selection; deleting one above it moves the selection up
    // by one.
    if (selection_ == position) {
        selection_ = LB_ERR;
    } else if (selection_ > position) {
        --selection_;
    }
    if (OwnerDrawListWidget* widget = ListWidget()) {
        widget->SetRowCount(GetCount());
    }
    return GetCount();
}

int CListBox::GetText(int index, CString& text) const
{
    if (index < 0 || index >= GetCount()) {
        return LB_ERR;
    }
    text = texts_[static_cast<std::size_t>(index)];
    return static_cast<int>(text.size());
}

CString CListBox::GetText(int index) const
{
    CString text;
    GetText(index, text);
    return text;
}

int CListBox::SetCurSel(int index)
{
    // -1 is accepted and clears the selection. Any other index out of range clears it too, and
    // both return -1, the value of LB_ERR.
    if (index < -1 || index >= GetCount()) {
        Select(LB_ERR);
        return LB_ERR;
    }
    Select(index);
    return index;
}

// Scrolls only as far as needed to show the row. With top row 0 and 5 visible rows, selecting 7
// sets the top to 7 - 5 + 1 = 3, so rows 3 to 7 show. It does not notify the parent; the callers
// that handle user input do that.
void CListBox::Select(int index)
{
    selection_ = index;
    OwnerDrawListWidget* widget = ListWidget();
    if (widget == nullptr) {
        return;
    }
    if (index >= 0 && index < widget->TopRow()) {
        widget->SetTopRow(index);
    } else if (index >= widget->TopRow() + widget->VisibleRows()) {
        widget->SetTopRow(index - widget->VisibleRows() + 1);
    }
    widget->update();
}

int CListBox::GetTopIndex() const
{
    const OwnerDrawListWidget* widget = ListWidget();
    return widget != nullptr ? widget->TopRow() : 0;
}

int CListBox::SetTopIndex(int index)
{
    // An empty list still accepts index 0.
    if (index < 0 || index >= std::max(GetCount(), 1)) {
        return LB_ERR;
    }
    if (OwnerDrawListWidget* widget = ListWidget()) {
        widget->SetTopRow(index);
    }
    return 0;
}

int CListBox::GetItemHeight(int /*index*/) const
{
    const OwnerDrawListWidget* widget = ListWidget();
    return widget != nullptr ? widget->RowHeight() : 0;
}

int CListBox::GetItemRect(int index, RECT* rect) const
{
    const OwnerDrawListWidget* widget = ListWidget();
    if (widget == nullptr || rect == nullptr || index < 0 || index >= GetCount()) {
        return LB_ERR;
    }
    const int height = widget->RowHeight();
    rect->left = OwnerDrawListWidget::kBorder;
    rect->right = rect->left + widget->RowWidth();
    // Positions are relative to the top row: with top row 3 and a height of 16, row 5 starts 32
    // pixels below the border. Rows scrolled off the top get smaller, possibly negative,
    // coordinates.
    rect->top = OwnerDrawListWidget::kBorder + (index - widget->TopRow()) * height;
    rect->bottom = rect->top + height;
    return 0;
}

UINT CListBox::ItemFromPoint(POINT point, BOOL& outside) const
{
    const OwnerDrawListWidget* widget = ListWidget();
    if (widget == nullptr || GetCount() == 0) {
        outside = TRUE;
        return 0;
    }
    const int offset = point.y - OwnerDrawListWidget::kBorder;
    // Division rounds toward zero, so a point above the rows is handled apart and counts as the
    // row before the top one.
    const int row = widget->TopRow() + (offset >= 0 ? offset / widget->RowHeight() : -1);
    // With 3 rows of height 16 and top row 0, an offset of 60 gives row 3. The nearest row is 2,
    // and the difference marks the point as outside.
    const int nearest = std::clamp(row, 0, GetCount() - 1);
    outside = row != nearest || point.x < OwnerDrawListWidget::kBorder ||
              point.x >= OwnerDrawListWidget::kBorder + widget->RowWidth();
    return static_cast<UINT>(nearest);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC& dc = *drawItem->pDC;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    CBrush background;
    background.CreateSolidBrush(selected ? kHighlightColor : kWindowColor);
    dc.FillRect(&drawItem->rcItem, &background);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(selected ? kWindowColor : RGB(0, 0, 0));
    dc.TextOut(drawItem->rcItem.left + 2, drawItem->rcItem.top + 1, GetText(static_cast<int>(drawItem->itemID)));
}

void CListBox::OnPaint()
{
    OwnerDrawListWidget* widget = ListWidget();
    if (widget == nullptr) {
        return;
    }
    CPaintDC dc(widget);
    const RECT client{0, 0, widget->width(), widget->height()};
    CBrush border;
    border.CreateSolidBrush(kBorderColor);
    CBrush window;
    window.CreateSolidBrush(kWindowColor);
    // The background and frame come first because the rows are drawn over them.
    dc.FillRect(&client, &window);
    dc.FrameRect(&client, &border);
    dc.SelectObject(&font_);
    // The extra row covers one that is only partly visible at the bottom edge.
    const int last = std::min(GetCount(), widget->TopRow() + widget->VisibleRows() + 1);
    for (int index = widget->TopRow(); index < last; ++index) {
        DRAWITEMSTRUCT drawItem{ODT_LISTBOX, GetDlgCtrlID(), static_cast<UINT>(index), ODA_DRAWENTIRE,
                                index == selection_ ? ODS_SELECTED : 0U, GetSafeHwnd(), &dc, RECT{}};
        GetItemRect(index, &drawItem.rcItem);
        DrawItem(&drawItem);
    }
}

void CListBox::OnLButtonDown(UINT /*flags*/, POINT point)
{
    if (Widget() != nullptr) {
        Widget()->setFocus(Qt::MouseFocusReason);
    }
    BOOL outside = FALSE;
    const UINT index = ItemFromPoint(point, outside);
    // A click beside or below the rows takes the focus but leaves the selection alone.
    if (outside) {
        return;
    }
    Select(static_cast<int>(index));
    if ((style_ & LBS_NOTIFY) != 0) {
        NotifyParent(LBN_SELCHANGE);
    }
}

void CListBox::Step(int delta)
{
    if (GetCount() == 0) {
        return;
    }
    // With nothing selected, a step in either direction selects row 0. Otherwise the result is
    // held in range: from row 2 of 4, a step of 5 gives 7 and lands on 3.
    Select(std::clamp(selection_ < 0 ? 0 : selection_ + delta, 0, GetCount() - 1));
    if ((style_ & LBS_NOTIFY) != 0) {
        NotifyParent(LBN_SELCHANGE);
    }
}
